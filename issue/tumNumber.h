// An opened issue: the inflated issue file with its pages.
#pragma once

#include "issue/IssueRecord.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

    // Sets `current` to the page the reader looked at last (see
    // setLastShownPage), else to the page saved last in the solution file,
    // or 0.
    void startingPage();
    // Where the reader was in an issue, kept outside it (the shell keeps it
    // in the options): a page index, or -1 when none is known.
    using LastShownPage = std::function<int(const tumNumber& issue)>;
    static void setLastShownPage(LastShownPage lastShown);
    // The history of the current page (owned by the caller). A read-only
    // history (for thumbnails and the solved share) never writes.
    tumDo* historyForCurrentPage(bool readOnly = false);

    // How much of the issue's current page is solved, in percent; nullopt
    // when the page cannot be built. The engine installs it (pages need page
    // classes); it builds the page with historyForCurrentPage(true), so that
    // measuring never writes the solution file.
    using PageMeasure = std::function<std::optional<double>(tumNumber& issue)>;
    static void setPageMeasure(PageMeasure measure);
    // Puts the moves of the issue's page shown on a canvas into the solution
    // file's blocks before a walk over the pages (installed by the engine).
    using ShownPagesSaver = std::function<void(tumNumber& issue)>;
    static void setShownPagesSaver(ShownPagesSaver saver);
    // Brings the issue's solved share up to date and stores it in the
    // solved-share list: each page's share is measured once and kept until
    // its moves in the solution file change (revisionOf), so only the pages
    // changed since are measured again. The list is written only when the
    // issue's text changed. Never writes a solution file.
    void computeSolvedShare();
    // The shown page's share changed (an autosave): stores the issue's
    // share with it, measuring the other pages only the first time; the
    // list is written only when the issue's text changed.
    void updateSolvedShare(size_t page, double share);
    // A page's share measured elsewhere from its moves as the solution file
    // holds them now (the page chooser, building its thumbnail), kept as
    // computeSolvedShare would keep it.
    void rememberPageShare(size_t page, double share);
    // Pages measured so far by computeSolvedShare (tests: what the cache
    // saves).
    size_t pagesMeasured() const { return pagesMeasured_; }

    // The parsed solution file shared by the histories of this issue.
    std::shared_ptr<SolutionFile> solutionFile();

    wxString path;
    unsigned long firstNumber = 0;
    unsigned long issueNumber = 0;
    std::vector<IssuePage> pages;
    size_t current = 0;
    std::string data;  // the whole inflated file
    bool solvedShareWanted = false;

    const IssuePage* currentPage() const {
        return current < pages.size() ? &pages[current] : nullptr;
    }

    // Tells the user why the last read failed (nothing after a success).
    void tellStatus() const;

private:
    IssueReadStatus parse(const std::string& fileBytes, IssueRecord& record, bool withPages);

    // Stores the share of the measured pages in the solved-share list; the
    // list is written when the text changed.
    void storeSolvedShare();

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
    size_t pagesMeasured_ = 0;
    uint64_t revisionOf(size_t page);
};
