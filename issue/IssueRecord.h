// An issue record names an issue: its three identity numbers (kept as
// decimal text), date, name, section, extension and, for issues offered by
// the site, its download path. It decides the issue's file name and place.
#pragma once

#include <wx/string.h>

class wxXmlNode;

struct IssueRecord {
    bool available = false;
    wxString n1, n2, n3;
    wxString date;  // DD.MM.YY
    wxString name;
    wxString path;  // download path on the site
    wxString ext = ".tumi";
    wxString section;
    bool fromFile = false;

    // From an element of the site's catalogue answer.
    static IssueRecord fromSiteElement(const wxXmlNode& element);
    // From a file name of the local folder ("12-3-345.tumi").
    static IssueRecord fromFileName(const wxString& fileName);
    // Fills date, name and section from an issue file's header.
    void updateFromFile(const wxString& dateText, const wxString& nameText);

    wxString fileName() const;  // n1-n2-n3 + ext
    wxString fullPath() const;  // data folder + "/" + fileName()
    wxString downloadReference() const { return path + fileName(); }
    // n1, n2 or n3 (i = 0, 1, 2) as a number; 0 when it is not a number.
    unsigned long identityNumber(int i) const;
    // The same, false when the text is not a whole decimal number.
    bool hasIdentityNumber(int i, unsigned long& value) const;
    unsigned long issueNumber() const;
    int year() const;
    wxString title() const;
};

// Imports an issue file into the data folder under its canonical name;
// returns the imported file's path, or an empty text when nothing was
// imported (the user has been told why).
wxString importIssueFile(const wxString& sourcePath);
// Deletes an issue file (clearing its read-only attribute first).
void removeIssueFile(const wxString& path);
