// An issue record names an issue: its three identity numbers (kept as
// decimal text), date, name, section, extension and, for issues offered by
// the site, its download path. It decides the issue's file name and place.
#pragma once

#include <wx/string.h>

#include <vector>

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
    // The three numbers as decimal numbers, "n1-n2-n3" (how the options
    // remember the issue opened last).
    wxString numbers() const;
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

// Whether `record` is the issue opened last, which the options remember by
// its three numbers (`lastIssue`, "n1-n2-n3", as IssueRecord::numbers) and
// its issue number (`lastNumber`, all that older versions kept): by the
// three numbers while they name an issue of `lastNumber`; else (an options
// file of an older version, or one an older version changed since) by
// `lastNumber` alone, when no other issue of `present` has that number.
bool isLastIssue(const IssueRecord& record, const wxString& lastIssue, long lastNumber,
                 const std::vector<IssueRecord>& present);

// Whether a file name can be imported as an issue file: three numbers
// joined by "-" (each part starts with a digit) and the extension ".tumi"
// in any case.
bool isImportableIssueName(const wxString& fileName);
// The words that tell the user which names can be imported.
wxString issueFileNameRule();
// Imports an issue file into the data folder under its canonical name;
// returns the path of the issue to open: the imported file, or the issue of
// those numbers already there (the same contents, or the user chose to keep
// it). An empty text when nothing can be opened (the user has been told why).
wxString importIssueFile(const wxString& sourcePath);
// Deletes an issue file (clearing its read-only attribute first).
void removeIssueFile(const wxString& path);
