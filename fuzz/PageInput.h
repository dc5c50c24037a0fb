// The input of the targets that build a page (page, page_state,
// share_agrees, page_print): type code, flags, the page data (u16 length, or
// u32 with flag bit 2, for big pages of thousands of clues), a u16 count of
// 5-byte move records, then what the target does with the rest.
// TUMAR_FUZZ_PAGE_TYPE=n in the environment puts every input on type n, so
// one run spends all its time on one type.
#pragma once

#include "FuzzSupport.h"

#include "engine/rules/PageValidity.h"
#include "issue/PageCommon.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzsupport {

enum PageInputFlags : uint8_t {
    kWithCanvas = 1,   // build with a canvas, as the shown page
    kWritesFail = 2,   // the disk refuses every write
    kLongLength = 4,   // the data length is a u32
};

struct PageInput {
    uint8_t type = 0, flags = 0;
    const uint8_t* pageBytes = nullptr;
    size_t length = 0;
    const uint8_t* moveBytes = nullptr;
    uint16_t count = 0;
};

// The type every input is put on, or -1 when the input chooses.
inline int pinnedType() {
    static const int type = [] {
        const char* value = std::getenv("TUMAR_FUZZ_PAGE_TYPE");
        if (!value || !*value) return -1;
        char* end = nullptr;
        const long n = std::strtol(value, &end, 10);
        return (*end == 0 && n >= 0 && n <= 255) ? int(n) : -1;
    }();
    return type;
}

// Says on standard error when every input is put on one type.
inline void announcePinnedType() {
    if (pinnedType() >= 0) std::fprintf(stderr, "every input is put on page type %d\n", pinnedType());
}

// Reads the head of an input; false when it is too short for one.
inline bool readPageInput(tum::ByteReader& in, PageInput& out) {
    uint16_t length16 = 0;
    uint32_t length32 = 0;
    if (!in.u8(out.type) || !in.u8(out.flags)) return false;
    if (out.flags & kLongLength) {
        if (!in.u32(length32)) return false;
        out.length = length32;
    } else {
        if (!in.u16(length16)) return false;
        out.length = length16;
    }
    if (pinnedType() >= 0) out.type = uint8_t(pinnedType());
    if (out.length > in.remaining()) out.length = in.remaining();
    if (out.length) in.bytes(out.length, out.pageBytes);
    if (!in.u16(out.count)) out.count = 0;
    if (size_t(out.count) * 5 > in.remaining()) out.count = uint16_t(in.remaining() / 5);
    if (out.count) in.bytes(size_t(out.count) * 5, out.moveBytes);
    return true;
}

inline void putWord(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
}

// A solution file of one page holding `moves`.
inline std::string solutionOfOnePage(const std::vector<MoveRecord>& moves) {
    std::string out;
    putWord(out, 1);
    putWord(out, int32_t(moves.size()));
    for (const MoveRecord& m : moves) out += std::string{char(m.code), char(m.b1), char(m.b2), char(m.b3), char(m.b4)};
    putWord(out, 0);
    return out;
}

// The records of an input as moves.
inline std::vector<MoveRecord> movesOf(const PageInput& input) {
    std::vector<MoveRecord> moves;
    for (size_t i = 0; i < input.count; ++i) {
        const uint8_t* b = input.moveBytes + 5 * i;
        moves.push_back(MoveRecord{b[0], b[1], b[2], b[3], b[4]});
    }
    return moves;
}

// The issue file's path in the scratch data folder.
inline wxString pageIssuePath() { return scratchDir() + "/data/tumar/1-1-1.tumi"; }

// `issue` holds the input's page as its only page (named "fuzz"), and the
// page's solution file holds the input's records.
inline void makePageIssue(const PageInput& input, tumNumber& issue) {
    issue.path = pageIssuePath();
    IssuePage page;
    page.type = input.type;
    page.name = "fuzz";
    if (input.length) page.data.assign(input.pageBytes, input.pageBytes + input.length);
    issue.pages.push_back(std::move(page));
    writeFile(solutionPathFor(issue.path), solutionOfOnePage(movesOf(input)));
}

// Whether the page's kind's rule keeps it, read afresh as the issue checker
// reads it (engine/rules/PageValidity.h).
inline bool standsByItsRule(const IssuePage& page) {
    tum::ByteReader reader(page.data.data(), page.data.size());
    CroFile grid;
    EntryList entries;
    return readPageCommon(reader, page.type, grid, entries, kMaxShownEntryText) &&
           pageStands(page.type, grid, entries, reader) && reader.ok();
}

}  // namespace fuzzsupport
