// The tumi builder and tool: exact round trips, errors with their place,
// the checker's verdicts and the solution printout.
#include "issue/RawDeflate.h"
#include "tools/tumi/Tumi.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

// Puts the edges of the format into one issue: the largest 32-bit number, signed limits, a zero
// character inside texts, the byte 0x98, marks in both notations, an entry with most fields left
// out and a page of raw data. The string is raw, so the zero characters reach the JSON parser as
// escapes and don't end the C string.
const char* kRich = R"({
  "version": 131072, "n1": 7, "n2": 0, "n3": 4000000000, "date": "05.01.15", "name": "Всё ёлки\u0000\u0098",
  "reserved": [1, 2, 3, 4294967295],
  "pages": [
    {"type": 22, "name": "", "grid": ["-+ ё", "+++я"], "marks": [[0, 12, 0, 255], "0001"],
     "entries": [{"x": -1, "y": 127, "dir": 160, "fixed": 1, "answer": "а+б", "text": "2. Ёж\u0000хвост"},
                 {"x": 0, "y": 0}],
     "own": [{"u8": 255}, {"i8": -128}, {"u16": 65535}, {"i16": -2}, {"u32": 7}, {"i32": -3},
             {"str": "текст"}, {"hex": "0a 0B"}]},
    {"type": 3, "name": "Сырые", "data": "ff00"},
    {"type": 4, "name": "Без частей", "grid": ["+"]}
  ]})";

// Runs the built tool through the shell and returns its exit code, or -1 when it did not exit
// normally, for example when a signal ended it. Calls share one output file, so the text is read
// back before the next call overwrites it.
int run(const std::string& args, std::string* out = nullptr) {
    const std::string file = std::string(TUMAR_BINARY_DIR) + "/tumi-test-out.txt";
    // The error stream is redirected after the file is opened for output, so both streams land in
    // it. The arguments are not quoted, so paths passed in must hold no blanks.
    int rc = std::system((std::string(TUMAR_BINARY_DIR) + "/tumi " + args + " >" + file + " 2>&1").c_str());
    if (out) *out = tumtest::readAll(wxString::FromUTF8(file));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(Tumi, DumpOfABuiltIssueBuildsTheSameBytes) {
    const tumi::Json source = tumi::parseSource(kRich);
    const std::string inflated = tumi::inflatedIssue(source);
    const tumi::Json dumped = tumi::dumpIssue(inflated);
    // The dump need not look like the source, which may leave fields out or write them
    // differently. It only has to build the same bytes.
    EXPECT_EQ(tumi::inflatedIssue(dumped), inflated);
    EXPECT_EQ(tumi::inflateIssueFile(tumi::buildIssueFile(source)), inflated);
    // The readable parts come back readable.
    EXPECT_EQ(dumped["pages"][0]["grid"][0], "-+ ё");
    // These marks were written as the digits "0001" and come back as numbers, the notation that
    // can also hold values above 9.
    EXPECT_EQ(dumped["pages"][0]["marks"][1], tumi::Json::parse("[0, 0, 0, 1]"));
    EXPECT_EQ(dumped["pages"][1]["data"], "ff00");
    EXPECT_EQ(dumped["pages"][0]["entries"][0]["x"], -1);
    // Above the largest signed 32-bit number, so a signed read anywhere on the way would turn it
    // negative.
    EXPECT_EQ(dumped["n3"], 4000000000u);
}

TEST(Tumi, GridRowsBecomeColumnMajorCells) {
    const std::string data = tumi::pageData(tumi::parseSource(R"({"grid": ["аб", "вг", "де"], "marks": ["12", "00", "03"]})"));
    // Two columns and three rows, then the cells down each column: а, в, д and б, г, е. The marks
    // follow in the same order, 1, 0, 0 and 2, 0, 3, and two zero bytes end the page, which has no
    // entries. The length of 16 is given because the data holds zero bytes.
    EXPECT_EQ(data, std::string("\x02\x03\xE0\xE2\xE4\xE1\xE3\xE5\x01\x00\x00\x02\x00\x03\x00\x00", 16));
}

TEST(Tumi, MalformedDescriptionsNameThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"n1": 1, "n2": 1, "n3": 1, "date": "", "name": "", "pages": [{"type": 1, "grid": ["++", "+"]}]})",
         "pages[0].grid[1]: has 1 cells, expected 2"},
        {R"({"n1": 1, "n2": 1, "date": "", "name": "", "pages": []})", "\"n3\" is missing"},
        {R"({"n1": -1, "n2": 1, "n3": 1, "date": "", "name": "", "pages": []})", "n1: expected a whole number"},
        {R"({"n1": 1, "n2": 1, "n3": 1, "date": "", "name": "中", "pages": []})", "name: character 0 has no Windows-1251 byte"},
        {R"({"n1": 1, "n2": 1, "n3": 1, "date": "", "name": "", "pages": [{"type": 1, "grid": ["+"],
             "entries": [{"x": 0, "y": 200}]}]})",
         "pages[0].entries[0].y: expected a whole number from -128 to 127"},
        {R"({"n1": 1, "n2": 1, "n3": 1, "date": "", "name": "", "pages": [{"type": 1, "grid": ["+"], "marks": ["x"]}]})",
         "pages[0].marks[0]: expected digits"},
        {R"({"n1": 1, "n2": 1, "n3": 1, "date": "", "name": "", "pages": [{"type": 1, "grid": ["+"], "own": [{"u64": 1}]}]})",
         "pages[0].own[0]: unknown item type \"u64\""},
        {R"({"n1": 1, "n2": 1, "n3": 1, "date": "", "name": "", "pages": [{"type": 1, "data": "abc"}]})",
         "pages[0].data: odd number of hexadecimal digits"},
        {"{\"n1\": 1,\n \"pages\": [}", "line 2, column"},
    };
    // Parsing and building share one try block, since the last description already fails as JSON
    // while the others parse and fail in the builder.
    for (const Case& c : cases) {
        try {
            tumi::inflatedIssue(tumi::parseSource(c.json));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const tumi::Error& e) {
            // Only a part of the message is compared, so the exact column of a syntax error is
            // left to the JSON library.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

class TumiTool : public ::testing::Test {
protected:
    tumtest::TempHome home;
    std::string dir() const { return std::string(home.path().utf8_str()); }
    // Returns the full path, so that a call can stand right inside a command line. The name
    // matters for issue files: the checker compares its numbers with the header.
    std::string write(const std::string& name, const std::string& bytes) {
        tumtest::writeAll(wxString::FromUTF8(dir() + "/" + name), bytes);
        return dir() + "/" + name;
    }
};

TEST_F(TumiTool, BuildDumpBuildGivesTheSameFile) {
    const std::string source = write("rich.json", kRich);
    ASSERT_EQ(run("build " + source + " " + dir() + "/7-0-4000000000.tumi"), 0);
    std::string dumped;
    ASSERT_EQ(run("dump " + dir() + "/7-0-4000000000.tumi", &dumped), 0);
    // The captured text includes the error stream, so a stray message from the tool would spoil
    // this JSON and fail the next build.
    write("again.json", dumped);
    ASSERT_EQ(run("build " + dir() + "/again.json " + dir() + "/again.tumi"), 0);
    EXPECT_EQ(tumtest::readAll(wxString::FromUTF8(dir() + "/again.tumi")),
              tumtest::readAll(wxString::FromUTF8(dir() + "/7-0-4000000000.tumi")));

    std::string out;
    EXPECT_EQ(run("build " + write("bad.json", "{\"n1\": [}") + " " + dir() + "/bad.tumi", &out), 1);
    EXPECT_NE(out.find("line 1, column"), std::string::npos) << out;
}

TEST_F(TumiTool, CheckFailsForDamagedFiles) {
    tumi::Json issue = tumi::parseSource(kRich);
    // The page "Без частей" moves up to index 1, which the edits and the expected messages below
    // rely on.
    issue["pages"].erase(1);  // the raw page has no common part
    // A scanword's own data is its keyword template (the items above are
    // for the dump, and the program refuses them).
    issue["pages"][0]["own"] = tumi::Json::array({tumi::Json{{"str", "текст"}}});
    // Built before the edits below, so it stays the undamaged file that two of the later cases
    // start from.
    const std::string good = tumi::buildIssueFile(issue);
    std::string out;
    EXPECT_EQ(run("check " + write("7-0-4000000000.tumi", good), &out), 0) << out;
    EXPECT_EQ(out.find("warning"), std::string::npos) << out;
    // Bytes after what a page's kind reads are told; the program shows the
    // page all the same.
    tumi::Json trailing = issue;
    // These are the two bytes that the warning counts. The exit code stays 0, because a warning
    // does not fail the check.
    trailing["pages"][1]["own"] = tumi::Json::array({tumi::Json{{"hex", "0a0b"}}});
    EXPECT_EQ(run("check " + write("7-0-4000000000.tumi", tumi::buildIssueFile(trailing)), &out), 0) << out;
    EXPECT_NE(out.find("warning: page 1 \"Без частей\" (type 4): 2 bytes follow what the page's kind reads"),
              std::string::npos)
        << out;

    // No page class has this type, which costs only this page and not the file, so it is a warning
    // again.
    issue["pages"][1]["type"] = 30;
    EXPECT_EQ(run("check " + write("7-0-4000000000.tumi", tumi::buildIssueFile(issue)), &out), 0) << out;
    EXPECT_NE(out.find("warning: page 1"), std::string::npos) << out;

    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The last byte is cut from the inflated data, which is then compressed anew. The deflate
    // stream is therefore whole, and the fault shows only when the last page's record is measured.
    std::string shortRecord = tumi::inflatedIssue(issue);
    const Case cases[] = {
        {"7-0-4000000000.tumi", good.substr(0, good.size() / 2), "raw deflate"},
        {"7-0-4000000000.tumi", tumi::buildIssueFile(tumi::parseSource(kRich)), "page 1 \"Сырые\" (type 3)"},
        {"7-0-4000000000.tumi", deflateRaw(shortRecord.substr(0, shortRecord.size() - 1)), "runs past the end"},
        {"7-0-4000000001.tumi", good, "n3 is 4000000000 in the header but 4000000001 in the file name"},
    };
    // The cases need different exact messages because each damages another layer: the compression,
    // a page, a record's length and the file name.
    for (const Case& c : cases) {
        EXPECT_EQ(run("check " + write(c.name, c.bytes), &out), 1) << c.says;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

TEST_F(TumiTool, SolutionPrintsMovesWithLetters) {
    // One page with three moves of five bytes each, then the last page's number, 27 bytes in all.
    // Each piece gives its length, since a zero byte would otherwise end it early.
    const std::string bytes = std::string("\x01\0\0\0\x03\0\0\0", 8) + std::string("\0\0\0\0\0", 5) +
                              std::string("\x01\x02\x03+\xB8", 5) + std::string("\x02\0\xff\0\x03", 5) +
                              std::string("\0\0\0\0", 4);
    std::string out;
    EXPECT_EQ(run("solution " + write("1-1-1.tums", bytes), &out), 0);
    EXPECT_EQ(out, "pages: 1\npage 0: 3 moves\n  marker\n  grid-letter x=2 y=3 old='+' new='ё'\n"
                   "  select-entry old=none-or-255 new=3\nlast page: 0\n");
    // Twelve bytes are the two counts and four of the first move's five bytes, so the file breaks
    // off inside a move.
    EXPECT_EQ(run("solution " + write("1-1-2.tums", bytes.substr(0, 12)), &out), 1);
    EXPECT_NE(out.find("damaged"), std::string::npos);
}

}  // namespace
