// The solution file of an issue ("n1-n2-n3.tums"), parsed once and shared by
// the histories of the issue's pages. Layout, little-endian signed 32-bit
// words: page count P; for each page its record count n and n 5-byte move
// records; the index of the page written last.
//
// A history takes its page's block from here; a write replaces one block and
// writes the whole file atomically once. A file that does not parse (or is
// too large to read) is kept: what parsed is loaded, and the file gets a
// second name "<name>.tums.bad" when a page that writes opens it, before the
// first overwrite at the latest. Nothing larger than the reader takes is
// ever written.
#pragma once

#include "issue/MoveRecord.h"
#include "platform/WriteQueue.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class SolutionFile {
public:
    // Reads and parses the file at `path` (a missing file is an empty
    // solution). `issuePageCount` bounds the starting page.
    SolutionFile(const wxString& path, int issuePageCount);

    const wxString& path() const { return path_; }
    // The page count stored in the file (0 when there is none).
    int filePageCount() const { return int(blocks_.size()); }
    // The moves of one page (empty when the file holds no block for it).
    std::vector<MoveRecord> movesOf(int pageIndex) const;
    // Counts the changes of one page's block since the file was read: what
    // is derived from a page's moves (its thumbnail, its solved share) is
    // kept while this stays the same.
    uint64_t revisionOf(int pageIndex) const;
    // The page written last, when it is a page of the file and of the issue;
    // -1 otherwise.
    int lastPage() const { return lastPage_; }
    // The file existed but did not parse completely.
    bool damaged() const { return damaged_; }
    // Why the file did not parse, in Russian (empty when it did).
    wxString damageText() const;
    // Where the damaged file was moved to (empty until it was).
    const wxString& keptDamagedAs() const { return keptAs_; }
    // Keeps a damaged file under a second name now (before the first
    // overwrite at the latest). A copy kept already under a ".bad" name is
    // found again, so that reading the same file twice keeps it once.
    enum class Kept { Now, Already, NothingToKeep, Failed };
    Kept keepDamaged();

    // The size of the file with the block of `pageIndex` holding `records`
    // records, written for an issue of `issuePageCount` pages.
    size_t sizeWith(int pageIndex, size_t records, int issuePageCount) const;

    // Replaces the block of one page, makes it the last page, and writes the
    // file. The page count written is the largest of the file's count, the
    // issue's count and pageIndex + 1; pages without a block get no moves.
    // False when the file could not be written (the old file stays) or would
    // be larger than kMaxFileSize.
    bool write(int pageIndex, const std::vector<MoveRecord>& moves, int issuePageCount);
    // The same, with the file written by the write queue (platform/
    // WriteQueue.h): the bytes are made here, `done` is told on this thread
    // how the write went. False (nothing handed over) when the block cannot
    // be stored (a page index out of range, a damaged file not kept, a file
    // larger than kMaxFileSize).
    bool writeLater(int pageIndex, const std::vector<MoveRecord>& moves, int issuePageCount,
                    tum::WriteDone done);

    // The file's bytes as write() would store them now.
    std::string serialise() const;

    // Files larger than this are not read, and none is written (a full
    // solution of 255 large pages is a few megabytes).
    static constexpr size_t kMaxFileSize = size_t(64) << 20;

private:
    void parse(const std::string& bytes, int issuePageCount);
    // The page count written with a block for `pageIndex`.
    size_t pageCountWith(int pageIndex, int issuePageCount) const;
    bool replaceBlock(int pageIndex, const std::vector<MoveRecord>& moves, int issuePageCount);

    wxString path_;
    std::vector<std::vector<MoveRecord>> blocks_;
    std::vector<uint64_t> revisions_;
    int lastPage_ = -1;
    bool damaged_ = false;
    bool tooLarge_ = false, unreadable_ = false;
    wxString keptAs_;
};
