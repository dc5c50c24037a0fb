// An opened issue: the inflated issue file with its pages.
#pragma once

#include "issue/IssueRecord.h"
#include "issue/PageAids.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class tumDo;
class SolutionFile;

class roNumberBase {
public:
    virtual ~roNumberBase() = default;
    virtual bool read(IssueRecord& record, bool withPages) = 0;
    virtual wxString fileExtension() const = 0;
};

// Why read() failed; the chooser deletes only damaged files. WrongNumbers:
// a readable issue whose header names other numbers than its file name.
enum class IssueReadStatus { Ok, Missing, NewerFormat, IoError, Damaged, WrongNumbers };

struct IssuePage {
    std::vector<uint8_t> data;  // the page's data bytes
    uint8_t type = 0;
    wxString name;
};

class tumNumber : public roNumberBase {
public:
    tumNumber();
    ~tumNumber() override;

    // Reads and checks the file the record names, filling the record from
    // its header; with pages also lists the pages. Failures are told to the
    // user unless `quiet`.
    bool read(IssueRecord& record, bool withPages) override { return read(record, withPages, false); }
    bool read(IssueRecord& record, bool withPages, bool quiet);
    // The same for an issue file at another place (an import's source); the
    // record names the numbers the header must carry.
    // `fileBytes`, when given, receives the file as read (before inflating).
    bool readFrom(const wxString& filePath, IssueRecord& record, bool withPages, bool quiet,
                  std::string* fileBytes = nullptr);
    IssueReadStatus status() const { return status_; }
    // After a read that ended in WrongNumbers: the file name of the numbers
    // the header holds ("n1-n2-n3.tumi").
    const wxString& headerFileName() const { return headerFileName_; }
    // After WrongNumbers: "В файле <shownName> записан номер <headerFileName>",
    // the words every place that meets such a file starts with.
    wxString wrongNumbersText(const wxString& shownName) const;
    // The message read() gives for a file of a newer format.
    static wxString newerFormatMessage();

    static constexpr uint32_t kNewestVersion = 0x00020000;
    static constexpr size_t kMaxFileSize = size_t(32) << 20;
    static constexpr size_t kMaxInflatedSize = size_t(64) << 20;
    wxString fileExtension() const override { return ".tumi"; }

    // Sets `current` to `lastShown`, the page the reader looked at last (the
    // shell keeps it in the options; -1 for none), else to the page saved
    // last in the solution file, or 0.
    void startingPage(int lastShown = -1);
    // The history of a page (owned by the caller); null for no such page. A
    // read-only history (for thumbnails and the solved share) never writes.
    tumDo* historyForPage(size_t page, bool readOnly = false);
    tumDo* historyForCurrentPage(bool readOnly = false) { return historyForPage(current, readOnly); }

    // ---- the solved share of each page as last measured, kept until the
    // page's moves in the solution file change. The measuring itself needs
    // the page classes and is done above this room (engine/SolvedShare).

    // A page's share measured from its moves as the solution file holds
    // them now.
    void rememberPageShare(size_t page, double share);
    // Whether the page's remembered share still holds (its moves have not
    // changed since).
    bool pageShareKnown(size_t page);
    // Stores the issue's share (the mean of the remembered shares, a page
    // not remembered counting 0) in the solved-share list, with how many of
    // its pages are solved correctly by its aids (solvedShareText); the
    // list is written only when the issue's text changed. No pages, no
    // share: a text such as "решено: nan%" helps no one.
    void storeSolvedShare();

    // The issue's aids (reveals, time and the solved flag of each page):
    // read from its aids file on first use and kept with the issue, so the
    // file is read once per opened issue. Whoever changes them hands them
    // to the write queue (writeAids).
    IssueAids& aids();
    void writeAids();

    // The parsed solution file shared by the histories of this issue.
    std::shared_ptr<SolutionFile> solutionFile();

    wxString path;
    unsigned long firstNumber = 0;
    unsigned long issueNumber = 0;
    std::vector<IssuePage> pages;
    size_t current = 0;
    std::string data;  // the whole inflated file
    // The user worked on the issue or turned its pages: its share is to be
    // measured before it closes (by whoever closes it, the frame).
    bool solvedShareWanted = false;

    const IssuePage* page(size_t index) const { return index < pages.size() ? &pages[index] : nullptr; }
    const IssuePage* currentPage() const { return page(current); }

    // Tells the user why the last read failed (nothing after a success).
    void tellStatus() const;

private:
    IssueReadStatus parse(const std::string& fileBytes, IssueRecord& record, bool withPages);

    IssueReadStatus status_ = IssueReadStatus::Ok;
    wxString headerFileName_;
    std::shared_ptr<SolutionFile> solution_;
    // Each page's share as last measured (a page that cannot be built
    // counts 0) with the revision of its moves then; empty until the issue
    // is first measured.
    struct MeasuredShare {
        bool known = false;
        uint64_t revision = 0;
        double share = 0;
    };
    std::vector<MeasuredShare> pageShares_;
    IssueAids aids_;
    bool aidsRead_ = false;
    uint64_t revisionOf(size_t page);
};
