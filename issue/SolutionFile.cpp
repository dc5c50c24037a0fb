/*
 * Holds an issue's parsed moves in memory, one block per page, and writes them back whole. The
 * constructor fills the blocks and movesOf hands out copies. Both ways of writing go through
 * replaceBlock, which checks the limits, has a damaged file kept aside and swaps one block;
 * serialise then makes the bytes. Memory changes before the disk does, so a failed write leaves
 * the new block in place here.
 */
#include "issue/SolutionFile.h"

#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/WriteQueue.h"

#include <wx/filefn.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the count read as well as the count written, so parse accepts any count that serialise
// stores.
constexpr int kMaxPages = 255;
constexpr size_t kRecordSize = 5;

// Lowest byte first: 255 goes out as FF 00 00 00.
void putWord(std::string& out, int32_t v) {
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) out.push_back(char((u >> (8 * i)) & 0xFF));
}

}  // namespace

SolutionFile::SolutionFile(const wxString& path, int issuePageCount) : path_(path) {
    tum::waitForWrites(path_);  // never an older copy than the one handed over
    std::string bytes;
    switch (tum::readFileBounded(path_, bytes, kMaxFileSize)) {
    case tum::ReadResult::Missing:
        return;
    case tum::ReadResult::Ok:
        parse(bytes, issuePageCount);
        return;
    case tum::ReadResult::TooLarge:  // never overwrite it unkept
        damaged_ = tooLarge_ = true;
        return;
    default:
        damaged_ = unreadable_ = true;
        return;
    }
}

wxString SolutionFile::damageText() const {
    if (!damaged_) return wxString();
    if (tooLarge_) return wxString::Format(L"он больше %d МБ", int(kMaxFileSize >> 20));
    if (unreadable_) return L"его не удалось прочитать";
    return L"он поврежден";
}

void SolutionFile::parse(const std::string& bytes, int issuePageCount) {
    tum::ByteReader r(bytes.data(), bytes.size());
    int32_t count = 0;
    if (!r.i32(count) || count < 0 || count > kMaxPages) {
        damaged_ = true;
        return;
    }
    blocks_.resize(size_t(count));
    for (int32_t page = 0; page < count; ++page) {
        int32_t n = 0;
        // Dividing the bytes left, rather than multiplying n, cannot overflow. With 12 bytes left
        // two records fit, so n = 3 is damage; the pages before this one stay loaded.
        if (!r.i32(n) || n < 0 || size_t(n) > r.remaining() / kRecordSize) {
            damaged_ = true;
            return;
        }
        std::vector<MoveRecord>& block = blocks_[size_t(page)];
        block.resize(size_t(n));
        for (MoveRecord& m : block) {
            // The check on n already made sure of the bytes for these reads.
            r.u8(m.code);
            r.u8(m.b1);
            r.u8(m.b2);
            r.u8(m.b3);
            r.u8(m.b4);
        }
    }
    int32_t last = -1;
    if (!r.i32(last) || !r.atEnd()) {
        damaged_ = true;
        return;
    }
    // In a file of 5 pages opened for an issue of 3, a stored index of 3 is ignored and lastPage_
    // stays -1.
    if (last >= 0 && last < count && last < issuePageCount) lastPage_ = last;
}

// The counters are empty until the first replaceBlock, so a page beyond them reads as 0, like an
// unchanged one.
uint64_t SolutionFile::revisionOf(int pageIndex) const {
    if (pageIndex < 0 || size_t(pageIndex) >= revisions_.size()) return 0;
    return revisions_[size_t(pageIndex)];
}

std::vector<MoveRecord> SolutionFile::movesOf(int pageIndex) const {
    if (pageIndex < 0 || size_t(pageIndex) >= blocks_.size()) return {};
    return blocks_[size_t(pageIndex)];
}

// The result is at least the number of blocks held, so the resize in replaceBlock drops no page.
// With 10 blocks, an issue of 12 pages and page index 4 it is max(10, 12, 5) = 12.
size_t SolutionFile::pageCountWith(int pageIndex, int issuePageCount) const {
    const size_t count =
        std::max({blocks_.size(), size_t(std::max(issuePageCount, 0)), size_t(std::max(pageIndex, 0)) + 1});
    return std::min(count, size_t(kMaxPages));
}

size_t SolutionFile::sizeWith(int pageIndex, size_t records, int issuePageCount) const {
    // The 8 bytes are the page count and the last-page word. Three pages, with 10 records for this
    // page and 2 on another, take 8 + 12 + 50 + 10 = 80 bytes.
    size_t total = 8 + 4 * pageCountWith(pageIndex, issuePageCount) + kRecordSize * records;
    for (size_t i = 0; i < blocks_.size(); ++i)
        if (int(i) != pageIndex) total += kRecordSize * blocks_[i].size();
    return total;
}

std::string SolutionFile::serialise() const {
    size_t records = 0;
    for (const auto& b : blocks_) records += b.size();
    std::string out;
    out.reserve(8 + 4 * blocks_.size() + kRecordSize * records);
    putWord(out, int32_t(blocks_.size()));
    for (const auto& block : blocks_) {
        putWord(out, int32_t(block.size()));
        for (const MoveRecord& m : block) {
            out.push_back(char(m.code));
            out.push_back(char(m.b1));
            out.push_back(char(m.b2));
            out.push_back(char(m.b3));
            out.push_back(char(m.b4));
        }
    }
    // The reader takes no negative index, so "no page yet" is stored as page 0.
    putWord(out, lastPage_ < 0 ? 0 : lastPage_);
    return out;
}

namespace {

// Two names with the same device and inode are hard links to one file. lstat looks at a symbolic
// link itself, not at its target.
bool sameInode(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

}  // namespace

SolutionFile::Kept SolutionFile::keepDamaged() {
    // Once a name is set, later calls end here, which lets replaceBlock call this before each
    // write.
    if (!keptAs_.empty()) return Kept::Already;
    if (!damaged_ || !wxFileExists(path_)) return Kept::NothingToKeep;
    const std::string from = tum::nativePath(path_);
    wxString kept = path_ + ".bad";
    for (int i = 2; wxFileExists(kept) && i < 1000; ++i) {
        if (sameInode(from, tum::nativePath(kept))) {  // kept by an earlier reading
            keptAs_ = kept;
            return Kept::Already;
        }
        // The names tried are ".bad", ".bad2", ".bad3" and so on, to spare files kept from earlier
        // damage.
        kept = path_ + ".bad" + wxString::Format("%d", i);
    }
    const std::string to = tum::nativePath(kept);
    // A second name for the same file: the atomic write below then replaces
    // only the original name, and the damaged bytes stay under the new one.
    bool ok = ::link(from.c_str(), to.c_str()) == 0 ||
              tum::copyFileAtomic(path_, kept, 0644, kMaxFileSize * 4);
    if (!ok) return Kept::Failed;
    keptAs_ = kept;
    return Kept::Now;
}

bool SolutionFile::replaceBlock(int pageIndex, const std::vector<MoveRecord>& moves, int issuePageCount) {
    // The refusals come before the blocks change, so a false result leaves the moves, revisions
    // and last page as they were.
    if (pageIndex < 0 || pageIndex >= kMaxPages) return false;
    if (sizeWith(pageIndex, moves.size(), issuePageCount) > kMaxFileSize) return false;
    if (keepDamaged() == Kept::Failed) return false;
    const size_t count = pageCountWith(pageIndex, issuePageCount);
    blocks_.resize(count);
    revisions_.resize(count, 0);
    // Storing equal moves again keeps the revision, and with it whatever was derived from the
    // page.
    if (blocks_[size_t(pageIndex)] != moves) {
        blocks_[size_t(pageIndex)] = moves;
        ++revisions_[size_t(pageIndex)];
    }
    lastPage_ = pageIndex;
    return true;
}

bool SolutionFile::write(int pageIndex, const std::vector<MoveRecord>& moves, int issuePageCount) {
    return replaceBlock(pageIndex, moves, issuePageCount) && tum::writeFileAtomic(path_, serialise());
}

bool SolutionFile::writeLater(int pageIndex, const std::vector<MoveRecord>& moves, int issuePageCount,
                              tum::WriteDone done) {
    if (!replaceBlock(pageIndex, moves, issuePageCount)) return false;
    tum::writeFileLater(path_, serialise(), std::move(done));
    return true;
}
