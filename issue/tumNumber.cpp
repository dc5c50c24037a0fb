/*
 * Reads an issue file, checks it against the numbers its record expects and splits the inflated
 * bytes into pages. A read runs from bounded file bytes through raw inflate, head check and page
 * list to one status, from which the message to the user is chosen. The opened issue then creates
 * its parsed solution file on first use and shares that one copy with the page histories and the
 * revision checks behind the solved shares. Solution file, starting page and solved share depend
 * on the page list, so a read with pages has to come first.
 */
#include "issue/tumNumber.h"

#include "issue/RawDeflate.h"
#include "platform/SiteHost.h"
#include "issue/SolutionFile.h"
#include "issue/SolvedShareList.h"
#include "issue/tumDo.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <functional>

namespace {

// The head of an inflated issue file: version, the three numbers, date and
// name, and 16 bytes the reader does not interpret.
struct IssueHead {
    uint32_t version = 0;
    uint32_t numbers[3] = {0, 0, 0};
    wxString date, name;
    size_t end = 0;  // offset of the page count
};

// Newer is decided from the first four bytes alone, so it can be reported even when the rest of
// the head has not been inflated.
enum class HeadState { Complete, Short, Newer };

// Works on a prefix of the inflated bytes too: Short asks for more.
HeadState parseHead(const std::string& d, IssueHead& head) {
    tum::ByteReader r(d.data(), d.size());
    if (!r.u32(head.version)) return HeadState::Short;
    // Tested before the other fields, so that nothing after the version is interpreted in a file
    // of a newer format.
    if (head.version > tumNumber::kNewestVersion) return HeadState::Newer;
    // These reads are not checked one by one: the single ok() test after them covers them all, and
    // until it passes the fields may be incomplete.
    r.u32(head.numbers[0]);
    r.u32(head.numbers[1]);
    r.u32(head.numbers[2]);
    r.pageString(head.date);
    r.pageString(head.name);
    r.skip(16);
    if (!r.ok()) return HeadState::Short;
    head.end = r.offset();
    return HeadState::Complete;
}

bool newerVersion(const std::string& inflated) {
    IssueHead head;
    return parseHead(inflated, head) == HeadState::Newer;
}

}  // namespace

tumNumber::tumNumber() = default;

tumNumber::~tumNumber() = default;

wxString tumNumber::newerFormatMessage() {
    return L"Для открытия этого номера требуется обновить программу с сайта " + siteHostForMessages();
}

bool tumNumber::read(IssueRecord& record, bool withPages, bool quiet) {
    return readFrom(record.fullPath(), record, withPages, quiet);
}

// Drops what the previous read left before touching the disk, so a failed read cannot show old
// pages. Histories already handed out hold their own share of the old solution file, which lives
// on until they are gone.
bool tumNumber::readFrom(const wxString& filePath, IssueRecord& record, bool withPages, bool quiet,
                         std::string* fileBytes) {
    path = filePath;
    firstNumber = record.identityNumber(0);
    issueNumber = record.issueNumber();
    pages.clear();
    data.clear();
    current = 0;
    solution_.reset();
    headerFileName_.clear();

    std::string bytes;
    switch (tum::readFileBounded(path, bytes, kMaxFileSize)) {
    case tum::ReadResult::Missing:
        status_ = IssueReadStatus::Missing;
        break;
    // A file over the size limit is treated like one that does not inflate.
    case tum::ReadResult::TooLarge:
        status_ = IssueReadStatus::Damaged;
        break;
    case tum::ReadResult::Error:
    case tum::ReadResult::NotRegular:  // a folder or a pipe under an issue's name
        status_ = IssueReadStatus::IoError;
        break;
    case tum::ReadResult::Ok:
        status_ = parse(bytes, record, withPages);
        break;
    }
    if (status_ != IssueReadStatus::Ok) {
        pages.clear();
        data.clear();
        if (!quiet) tellStatus();
    }
    // Moved only after parsing, which still needs the bytes; the caller receives them even when
    // the parse failed, for example with WrongNumbers.
    if (fileBytes) *fileBytes = std::move(bytes);
    return status_ == IssueReadStatus::Ok;
}

IssueReadStatus tumNumber::parse(const std::string& fileBytes, IssueRecord& record, bool withPages) {
    if (fileBytes.empty()) return IssueReadStatus::Damaged;

    // Without pages only the head is inflated: scanning a folder of issues
    // stays cheap, and damage after the head does not matter here.
    IssueHead head;
    // Left empty when pages are wanted, so the whole file is inflated. Otherwise inflating may
    // stop once the head is complete or its version is known to be too new.
    std::function<bool(const std::string&)> headDone;
    if (!withPages)
        headDone = [&head](const std::string& out) { return parseHead(out, head) != HeadState::Short; };
    std::string inflated;
    InflateResult inflatedAs = inflateRaw(fileBytes.data(), fileBytes.size(), inflated, kMaxInflatedSize, headDone);
    // Asked before the inflate result: a newer file that fails to inflate further on is still
    // reported as newer, not as damaged.
    if (newerVersion(inflated)) return IssueReadStatus::NewerFormat;
    if (inflatedAs != InflateResult::Ok) return IssueReadStatus::Damaged;
    if (parseHead(inflated, head) != HeadState::Complete) return IssueReadStatus::Damaged;

    // All three numbers must match. With 9-9-33 expected and 9, 9, 34 in the head, the third pass
    // stores "9-9-34.tumi" as the header's file name and ends with WrongNumbers, before the record
    // is changed.
    for (int i = 0; i < 3; ++i) {
        unsigned long expected = 0;
        if (!record.hasIdentityNumber(i, expected) || expected != head.numbers[i]) {
            // The file is fine; only its name is not the issue's.
            headerFileName_ = wxString::Format("%lu-%lu-%lu", (unsigned long)head.numbers[0],
                                               (unsigned long)head.numbers[1], (unsigned long)head.numbers[2]) +
                              fileExtension();
            return IssueReadStatus::WrongNumbers;
        }
    }
    record.updateFromFile(head.date, head.name);
    record.available = true;
    if (!withPages) return IssueReadStatus::Ok;

    tum::ByteReader r(inflated.data() + head.end, inflated.size() - head.end);
    uint8_t count = 0;
    if (!r.u8(count)) return IssueReadStatus::Damaged;
    // Collected locally and moved into the member only when every page has been read, so a damaged
    // page leaves no partial list.
    std::vector<IssuePage> read;
    read.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        IssuePage page;
        uint32_t length = 0;
        const size_t start = r.offset();
        if (!r.u32(length) || !r.u8(page.type) || !r.pageString(page.name)) return IssueReadStatus::Damaged;
        // The stored length counts its own four bytes, the type and the name as well. With a
        // 5-byte name the head takes 12 bytes, so a length of 20 leaves 8 bytes of data; a length
        // below 12 would wrap in the subtraction further down and is rejected here.
        const uint64_t headLength = r.offset() - start;  // 7 + name length
        if (uint64_t(length) < headLength) return IssueReadStatus::Damaged;
        const uint8_t* bytes = nullptr;
        const uint64_t size = uint64_t(length) - headLength;
        // Compared in 64 bits before the cast to size_t, so an oversized length cannot be cut down
        // to one that fits.
        if (size > r.remaining() || !r.bytes(size_t(size), bytes)) return IssueReadStatus::Damaged;
        page.data.assign(bytes, bytes + size);
        read.push_back(std::move(page));
    }
    pages = std::move(read);
    data = std::move(inflated);
    return IssueReadStatus::Ok;
}

wxString tumNumber::wrongNumbersText(const wxString& shownName) const {
    return L"В файле " + shownName + L" записан номер " + headerFileName_;
}

void tumNumber::tellStatus() const {
    const wxString name = wxFileName(path).GetFullName();
    switch (status_) {
    case IssueReadStatus::Ok:
        return;
    case IssueReadStatus::Missing:
        tum::prompt().tell(L"Сначала загрузите файл с сайта!", L"Ошибка!", tum::PromptIcon::Error);
        return;
    case IssueReadStatus::NewerFormat:
        tum::prompt().tell(newerFormatMessage(), L"Ошибка!", tum::PromptIcon::Error);
        return;
    case IssueReadStatus::IoError:
        // The file may be fine: it is not deleted, so the message does not
        // say it will be.
        tum::prompt().tell(L"Не могу открыть файл!\n" + name, L"Ошибка!", tum::PromptIcon::Error);
        return;
    case IssueReadStatus::WrongNumbers:
        tum::prompt().tell(L"Не могу открыть файл!\n" + name + L"\nВ нем записан номер " + headerFileName_ + L".",
                           L"Ошибка!", tum::PromptIcon::Error);
        return;
    case IssueReadStatus::Damaged:
        tum::prompt().tell(L"Не могу открыть файл!\n" + name + L"\nФайл будет удалён", L"Ошибка!",
                           tum::PromptIcon::Error);
        return;
    }
}

std::shared_ptr<SolutionFile> tumNumber::solutionFile() {
    if (solution_) return solution_;
    const wxString file = solutionPathFor(path);
    // Older versions wrote the moves of an issue named "9-9-33.TUMI" to
    // "9-9-33.TUMs": in the data folder such a file is taken over under the
    // solution's name (an issue elsewhere, one exported, is only read).
    wxString older = path;
    // Only the last character changes, so "9-9-33.tumi" gives "9-9-33.tums", the solution's own
    // name, and nothing is renamed. An existing solution file is never replaced either.
    if (!older.empty()) older.Last() = 's';
    if (older != file && !wxFileExists(file) && wxFileExists(older) &&
        tum::sameFile(wxFileName(path).GetPath(), tum::dataDir())) {
        wxLogNull quiet;  // a failed rename leaves both names as they are
        wxRenameFile(older, file, false);
    }
    solution_ = std::make_shared<SolutionFile>(file, int(pages.size()));
    return solution_;
}

void tumNumber::startingPage(int lastShown) {
    // With 5 pages, a last shown page of 7 or -1 falls back to the solution file's last page, and
    // to 0 if that is out of range too.
    int last = lastShown;
    // Files from before the page looked at was kept: the page saved last.
    if (last < 0 || size_t(last) >= pages.size()) last = solutionFile()->lastPage();
    current = last >= 0 && size_t(last) < pages.size() ? size_t(last) : 0;
}

tumDo* tumNumber::historyForPage(size_t index, bool readOnly) {
    const IssuePage* shown = page(index);
    if (!shown) return nullptr;
    return new tumDo(path, int(index), int(pages.size()), shown->type, solutionFile(), readOnly);
}

uint64_t tumNumber::revisionOf(size_t page) { return solutionFile()->revisionOf(int(page)); }

void tumNumber::rememberPageShare(size_t page, double share) {
    if (page >= pages.size()) return;
    // Pages not measured yet get entries with known false and share 0.
    pageShares_.resize(pages.size());
    pageShares_[page] = MeasuredShare{true, revisionOf(page), share};
}

bool tumNumber::pageShareKnown(size_t page) {
    return page < pageShares_.size() && pageShares_[page].known && pageShares_[page].revision == revisionOf(page);
}

void tumNumber::storeSolvedShare() {
    if (pages.empty()) return;
    // Divided by all pages, not just the measured ones: shares of 1.0 and 0.5 in an issue of 4
    // pages give 0.375.
    double sum = 0;
    for (const MeasuredShare& m : pageShares_) sum += m.share;
    size_t right = 0;
    for (const auto& [page, a] : aids())
        if (a.solvedCorrectly && page >= 0 && size_t(page) < pages.size()) ++right;
    const wxString text = solvedShareText(sum / double(pages.size()), right, pages.size());
    wxString& stored = solvedShareList()[SolvedShareKey::ofIssueFile(path)];
    if (stored == text) return;
    stored = text;
    writeSolvedShareList();
}

IssueAids& tumNumber::aids() {
    if (!aidsRead_) {
        aids_ = readIssueAids(path);
        aidsRead_ = true;
    }
    return aids_;
}

// Goes through aids() so that the stored aids are loaded first; writing the member directly could
// replace them with empty ones.
void tumNumber::writeAids() { writeIssueAids(path, aids()); }
