// The aids file of an issue ("n1-n2-n3.tumx"): what it holds survives a
// write and a read, a damaged or missing file costs only the aids, and a
// failed write keeps the old file.
#include "issue/PageAids.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

wxString issueIn(const tumtest::TempHome& home) {
    tum::ensureDataDir();
    return home.dataDir() + "/5-2-7.tumi";
}

TEST(PageAids, LiesBesideTheSolutionFile) {
    EXPECT_EQ(aidsPathFor("/d/5-2-7.tumi"), "/d/5-2-7.tumx");
    EXPECT_EQ(aidsPathFor("/d/9-9-33.TUMI"), "/d/9-9-33.tumx");
    EXPECT_EQ(aidsPathFor("/d.x/noext"), "/d.x/noext.tumx");
    EXPECT_EQ(aidsPathFor(""), "");
}

TEST(PageAids, WrittenThroughTheQueueAndReadBack) {
    tumtest::TempHome home;
    const wxString issue = issueIn(home);
    IssueAids aids;
    aids[0] = PageAids{3, 760, true};
    aids[4] = PageAids{0, 12, false};
    aids[2] = PageAids{};  // nothing to keep: left out
    bool told = false, ok = false;
    writeIssueAids(issue, aids, [&](bool success) {
        told = true;
        ok = success;
    });
    tum::finishWrites();
    EXPECT_TRUE(told);
    EXPECT_TRUE(ok);
    EXPECT_EQ(tumtest::readAll(home.dataDir() + "/5-2-7.tumx"), "tumx 1\r\n0 3 760 1\r\n4 0 12 0\r\n");
    aids.erase(2);
    EXPECT_EQ(readIssueAids(issue), aids);
    // A read right after a write that has not run yet sees the new aids.
    aids[1] = PageAids{1, 1, false};
    writeIssueAids(issue, aids);
    EXPECT_EQ(readIssueAids(issue), aids);
    tum::finishWrites();
}

TEST(PageAids, DamagedLinesAreSkippedAndADamagedFileIsNoAids) {
    struct Case {
        const char* bytes;
        IssueAids expected;
    };
    const Case cases[] = {
        {"tumx 1\n0 1 2 1\n", {{0, {1, 2, true}}}},
        {"tumx 1\r\n0 1 2 0\r\n0 5 6 1\r\n", {{0, {5, 6, true}}}},  // the later line counts
        {"tumx 2\r\n0 1 2 1\r\n", {}},                               // a newer file: not read
        {"0 1 2 1\r\n", {}},                                         // no first line
        {"", {}},
        {"tumx 1\r\n-1 1 2 1\r\n4096 1 2 1\r\n1 x 2 1\r\n1 1 2 2\r\n1 1 2\r\n1 1 2 1 1\r\n"
         "1 99999999999 2 1\r\n1 1000000001 2 1\r\n1 +1 2 1\r\n3 1000000000 7 0\r\n",
         {{3, {1000000000u, 7, false}}}},
        {"tumx 1\r\n2 \xFF\xFE 3 1\r\n7 0 9 0", {{7, {0, 9, false}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(parseAidsFile(c.bytes), c.expected);
    }
}

TEST(PageAids, AFileThatCannotBeReadIsNoAids) {
    tumtest::TempHome home;
    const wxString issue = issueIn(home);
    const wxString file = home.dataDir() + "/5-2-7.tumx";
    EXPECT_TRUE(readIssueAids(issue).empty()) << "missing";

    std::string large = "tumx 1\r\n0 1 2 1\r\n";
    large.resize(kMaxAidsFileSize + 1, '\n');
    tumtest::writeAll(file, large);
    EXPECT_TRUE(readIssueAids(issue).empty()) << "larger than the cap";

    ASSERT_TRUE(wxRemoveFile(file));
    ASSERT_TRUE(wxMkdir(file));
    EXPECT_TRUE(readIssueAids(issue).empty()) << "a folder";
    // And the page's aids can still be written elsewhere: a folder is never replaced.
    bool ok = true;
    writeIssueAids(issue, {{0, {1, 0, false}}}, [&](bool success) { ok = success; });
    tum::finishWrites();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(wxDirExists(file));
}

TEST(PageAids, AFailedWriteKeepsTheOldFile) {
    tumtest::TempHome home;
    const wxString issue = issueIn(home);
    writeIssueAids(issue, {{0, {2, 30, false}}});
    tum::finishWrites();
    tum::setFileWriterForTests([](const wxString&, const std::string&, unsigned) { return false; });
    bool ok = true;
    writeIssueAids(issue, {{0, {3, 40, true}}}, [&](bool success) { ok = success; });
    tum::finishWrites();
    tum::setFileWriterForTests(nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(readIssueAids(issue), (IssueAids{{0, {2, 30, false}}}));
}

}  // namespace
