// The options store: typed items registered under key names, loaded from and
// saved to "tum.ini" in the data folder ("key = value" lines, ascending key
// order, CR LF, UTF-8).
#pragma once

#include <wx/string.h>

#include <map>
#include <string>
#include <memory>
#include <vector>

class roOptionsItem {
public:
    virtual ~roOptionsItem() = default;
    virtual wxString toString() = 0;
    virtual void fromString(const wxString& text) = 0;
};

class roOptionsItem_String : public roOptionsItem {
public:
    explicit roOptionsItem_String(wxString& field) : field_(field) {}
    wxString toString() override { return field_; }
    void fromString(const wxString& text) override { field_ = text; }

protected:
    wxString& field_;
};

// A string kept in clear only in memory and stored sealed with the user's key.
class roOptionsItem_Secret : public roOptionsItem_String {
public:
    explicit roOptionsItem_Secret(wxString& field) : roOptionsItem_String(field) {}
    wxString toString() override;
    // A sealed value that does not open reads as empty, and the user is
    // told once per run why (the key file and what is wrong with it). The
    // sealed value is written back unchanged until a new password can be
    // sealed.
    void fromString(const wxString& text) override;
    // Forgets that the user was told (tests).
    static void resetNotices();

private:
    wxString storedToken_;    // the token last read or written
    wxString storedClear_;    // the clear value that token holds
    wxString unopenedToken_;  // a token read that did not open
};

class roOptionsItem_Long : public roOptionsItem {
public:
    roOptionsItem_Long(long& field, long minValue, long maxValue)
        : field_(field), min_(minValue), max_(maxValue) {}
    wxString toString() override;
    void fromString(const wxString& text) override;

    // The leading decimal number of a text (optional sign, digits), 0 when
    // there is none; clamped to the 32-bit range.
    static long leadingNumber(const wxString& text);

private:
    long& field_;
    long min_, max_;
};

class roOptionsItem_Bool : public roOptionsItem {
public:
    explicit roOptionsItem_Bool(bool& field) : field_(field) {}
    wxString toString() override { return field_ ? "Y" : "N"; }
    void fromString(const wxString& text) override { field_ = text == "Y"; }

private:
    bool& field_;
};

class roOptions {
public:
    roOptions();
    virtual ~roOptions();
    roOptions(const roOptions&) = delete;
    roOptions& operator=(const roOptions&) = delete;

    // Creates the data folder when missing; on a first start (this process
    // made the folder) copies the sample issues into it. Sets the file path.
    void setUp();
    // Copies the issue files of the first of `folders` that holds any into
    // the data folder (those not there yet).
    void copySampleIssues(const std::vector<wxString>& folders) const;
    // Reads the file; a missing file is written at once, and when it cannot
    // be the user is told with the folder and the reason. A file that
    // exists but cannot be read (too large,
    // not a regular file, an I/O error) or of which no line is understood
    // is kept: the user is told, the defaults stay in force and save()
    // leaves the file as it is.
    void load();
    // Applies the lines of an options file's bytes (UTF-8, UTF-16 with a
    // byte-order mark or the legacy code page) to the registered items;
    // the number of lines applied.
    int loadText(const std::string& bytes);
    // Writes the file atomically; false when it could not be written (a
    // read-only file is left untouched) or is kept unread (see load()).
    bool save();
    // load() kept the file as it was.
    bool keepsFile() const { return keepFile_; }

    const wxString& iniPath() const { return iniPath_; }
    const wxString& issueExtension() const { return issueExtension_; }

    // The item of a key, or nullptr.
    roOptionsItem* item(const wxString& key);
    // The file's text as save() writes it.
    wxString fileText();

    wxString Login, Pass;
    long LastNumber = 3;
    // The three numbers "n1-n2-n3" of the issue opened last (LastNumber is
    // its issue number alone, which several issues may share).
    wxString LastIssue;
    // Remembers the issue opened last by its numbers and its issue number.
    void rememberLastIssue(const wxString& numbers, long number) {
        LastIssue = numbers;
        LastNumber = number;
    }
    bool UseCurl = false, UseProxy = false;
    wxString Proxy, ProxyPort, ProxyLogin, ProxyPassword;
    wxString LastCheckedNews = "01.01.1970";
    bool MaximizeFileDialog = false, YearFolding = true;

    // The site request being assembled: its path and its text and file
    // parts by name, in byte order. Texts are Windows-1251 (a character
    // outside it is "?"); the first value given for a name wins.
    struct PendingRequest {
        std::string path;
        std::map<std::string, std::string> fields, files;
    };
    // Starts a request: sets its path and empties both maps.
    void beginRequest(const wxString& path);
    void addRequestField(const wxString& name, const wxString& value);
    // A part whose content is the file at `filePath`.
    void addRequestFile(const wxString& name, const wxString& filePath);
    const PendingRequest& pendingRequest() const { return request_; }
    // Hands the parts over to the sender, leaving both maps empty (the path
    // stays until the next beginRequest).
    PendingRequest takeRequest();

protected:
    void add(const wxString& key, roOptionsItem* item);
    void addString(const wxString& key, wxString& field) { add(key, new roOptionsItem_String(field)); }
    void addSecret(const wxString& key, wxString& field) { add(key, new roOptionsItem_Secret(field)); }
    void addLong(const wxString& key, long& field, long minValue = -2147483647L - 1,
                 long maxValue = 2147483647L) {
        add(key, new roOptionsItem_Long(field, minValue, maxValue));
    }
    void addBool(const wxString& key, bool& field) { add(key, new roOptionsItem_Bool(field)); }

private:
    std::map<wxString, std::unique_ptr<roOptionsItem>> items_;
    wxString iniPath_;
    bool keepFile_ = false;
    bool folderTold_ = false;  // setUp() told that the data folder cannot be made
    wxString issueExtension_ = "tumi";
    PendingRequest request_;
};
