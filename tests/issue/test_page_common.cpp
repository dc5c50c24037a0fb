// The common part of page data: letter grid, marks and entries.
#include "IssueFixtures.h"
#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/PageCommon.h"

#include <gtest/gtest.h>

namespace {

// Runs readPageCommon() on construction and keeps its results together with the reader, so a test
// can go on reading where the common part ended.
struct ReadPage {
    CroFile grid;
    EntryList entries;
    // Must stay declared before `reader`: members are initialised in declaration order, and the
    // reader points into this string.
    std::string bytes;
    tum::ByteReader reader;
    bool ok = false;

    ReadPage(const std::string& data, int type) : bytes(data), reader(bytes.data(), bytes.size()) {
        ok = readPageCommon(reader, type, grid, entries);
    }
};

std::string page(const char* json) { return tumi::pageData(tumi::parseSource(json)); }

TEST(PageCommon, ReadsGridMarksAndEntries) {
    ReadPage p(page(R"({"grid": ["+а-", "+ +"], "marks": ["100", "002"],
                        "entries": [{"x": 1, "y": -1, "dir": 1, "fixed": 1, "answer": "аб", "text": "1. Два"},
                                    {"x": 0, "y": 0, "dir": 2, "fixed": 2}],
                        "own": [{"u8": 7}]})"),
               16);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.grid.width, 3);
    EXPECT_EQ(p.grid.height, 2);
    // Cells hold one code page 1251 byte per letter, and "а" is 0xE0.
    EXPECT_EQ(p.grid.cell(1, 0), 0xE0);
    EXPECT_EQ(p.grid.cell(2, 0), '-');
    EXPECT_EQ(p.grid.cell(1, 1), ' ');
    // Cells of one column lie next to each other. With a height of 2, column 1 row 0 is at index
    // 2, where row order would give 1.
    EXPECT_EQ(p.grid.cells[size_t(p.grid.index(1, 0))], 0xE0) << "column-major";
    EXPECT_EQ(p.grid.initialCells, p.grid.cells);
    EXPECT_EQ(p.grid.mark(0, 0), 1);
    EXPECT_EQ(p.grid.mark(2, 1), 2);
    ASSERT_EQ(p.entries.count(), 2);
    const Entry& a = p.entries.items[0];
    EXPECT_EQ(a.x, 1);
    // Coordinates are signed, and an entry may start outside the grid.
    EXPECT_EQ(a.y, -1);
    EXPECT_EQ(a.across, 1);
    EXPECT_EQ(a.fixed, 1);
    EXPECT_EQ(a.placed, 1);
    EXPECT_EQ(a.answer, L"аб");
    EXPECT_EQ(a.text, L"1. Два");
    const Entry& b = p.entries.items[1];
    EXPECT_EQ(b.across, 0);
    // A fixed byte of 2 reads as 0, so not every non-zero value marks an entry as fixed.
    EXPECT_EQ(b.fixed, 0);
    EXPECT_TRUE(b.answer.empty());
    EXPECT_TRUE(b.text.empty());
    uint8_t own = 0;
    EXPECT_TRUE(p.reader.u8(own));
    EXPECT_EQ(own, 7) << "the reader stops at the type's own data";
    EXPECT_TRUE(p.reader.atEnd());
}

TEST(PageCommon, DirectionByteByPageType) {
    struct Case {
        int type, dir;
        int across, kind;
    };
    // For type 4 the value 1 means across and the other values tried mean down. For types 22 and
    // 23 bit 0x20 means down, and `kind` keeps the whole byte as a signed number: 0xA1 is 161 -
    // 256 = -95.
    for (Case c : {Case{4, 1, 1, 0}, Case{4, 2, 0, 0}, Case{4, 0, 0, 0}, Case{22, 0x20, 0, 32},
                   Case{22, 0, 1, 0}, Case{23, 0xA1, 0, -95}, Case{23, 0x41, 1, 0x41}}) {
        std::string json = R"({"grid": ["+"], "entries": [{"x": 0, "y": 0, "dir": )" + std::to_string(c.dir) + "}]}";
        ReadPage p(page(json.c_str()), c.type);
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.entries.items[0].across, c.across) << c.type << " " << c.dir;
        EXPECT_EQ(p.entries.items[0].kind, c.kind) << c.type << " " << c.dir;
    }
}

TEST(PageCommon, ClueNumbers) {
    ReadPage p(page(R"({"grid": ["+++", "+++", "+++"]})"), 4);
    ASSERT_TRUE(p.ok);
    std::vector<uint16_t> rows;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) rows.push_back(p.grid.number(x, y));
    // Numbers are given row by row to cells where a word starts across or down. The top row starts
    // three words down and the left column adds two across; the corner starts both but gets one
    // number. 0 means none.
    EXPECT_EQ(rows, (std::vector<uint16_t>{1, 2, 3, 4, 0, 0, 5, 0, 0}));
}

TEST(PageCommon, ATextEndsAtAZeroByteButItsWholeCountIsRead) {
    ReadPage p(page(R"({"grid": ["+"], "entries": [{"x": 0, "y": 0, "answer": "аб\u0000в", "text": "т"}]})"), 4);
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.entries.items[0].answer, L"аб");
    // This text follows directly, so it comes out right only if the reader stepped over the letter
    // behind the zero byte too.
    EXPECT_EQ(p.entries.items[0].text, L"т");
}

TEST(PageCommon, RefusesWhatDoesNotFit) {
    const std::string good = page(R"({"grid": ["++", "++"], "entries": [{"x": 0, "y": 0, "text": "абв"}]})");
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The layout of `good` is 2 size bytes, 4 cells, 4 marks, 2 bytes of entry count, then the
    // entries. So 5 bytes end inside the cells, 8 inside the marks, and 10 just before the count.
    // The sizes need an explicit string length because one of them holds a zero byte.
    const Case cases[] = {
        {"no bytes", ""},
        {"no columns", std::string("\x00\x02", 2) + good.substr(2)},
        {"negative rows", std::string("\x02\xff", 2) + good.substr(2)},
        {"cells cut", good.substr(0, 5)},
        {"marks cut", good.substr(0, 8)},
        {"no entry count", good.substr(0, 10)},
        {"entry cut", good.substr(0, good.size() - 1)},
        {"count beyond the bytes", good.substr(0, 10) + "\xff\xff" + good.substr(12)},
    };
    for (const Case& c : cases) {
        ReadPage p(c.bytes, 4);
        EXPECT_FALSE(p.ok) << c.name;
        // A refusal also leaves the reader failed, so later reads from it can't succeed by chance.
        EXPECT_FALSE(p.reader.ok()) << c.name;
    }
    // The uncut bytes are accepted, so the refusals above come from the changes alone.
    EXPECT_TRUE(ReadPage(good, 4).ok);
}

}  // namespace
