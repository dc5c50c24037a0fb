// The solved-share list "solution.sav".
#include "issue/SolvedShareList.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(SolvedShareList, ReadsLinesAndWritesThemBackInOrder) {
    tumtest::TempHome home;
    ASSERT_TRUE(tum::ensureDataDir());
    const wxString file = home.dataDir() + "/solution.sav";
    // The last three lines are dropped: two of them don't start with a number, and -4 is negative.
    // A line that ends in a bare LF is read like the CRLF ones.
    tumtest::writeAll(file, "5-2-7 \xD1\x80\xD0\xB5\xD1\x88\xD0\xB5\xD0\xBD\xD0\xBE: 50%\r\n"
                            "345 older\r\n"
                            "12 a b\n"
                            "1-1-7 c\r\n"
                            "1-x-7 d\r\n"  // read as an older line of its leading number, as always
                            "no-number line\r\n"
                            "-4 negative\r\n"
                            "noblank\r\n");
    std::map<SolvedShareKey, wxString>& list = solvedShareList();
    // The size is checked before the lookups, because operator[] on a map inserts an entry for a
    // missing key.
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[SolvedShareKey(5, 2, 7)], L"решено: 50%");
    EXPECT_EQ(list[SolvedShareKey(1, 1, 7)], "c");
    EXPECT_EQ(list[SolvedShareKey::olderLine(345)], "older");
    EXPECT_EQ(list[SolvedShareKey::olderLine(12)], "a b");
    EXPECT_EQ(list[SolvedShareKey::olderLine(1)], "d");

    // The change goes in through the reference, and writeSolvedShareList() takes no argument, so
    // both must work on the same map. CR and LF are each written as a blank, which keeps the entry
    // on one line.
    list[SolvedShareKey(1, 10, 2)] = L"решено:\r\n100%";
    ASSERT_TRUE(writeSolvedShareList());
    // Older lines come out before the three-part keys, whatever their order in the file was.
    EXPECT_EQ(tumtest::readAll(file),
              "1 d\r\n"
              "12 a b\r\n"
              "345 older\r\n"
              "1-1-7 c\r\n"
              "1-10-2 \xD1\x80\xD0\xB5\xD1\x88\xD0\xB5\xD0\xBD\xD0\xBE:  100%\r\n"
              "5-2-7 \xD1\x80\xD0\xB5\xD1\x88\xD0\xB5\xD0\xBD\xD0\xBE: 50%\r\n");
}

TEST(SolvedShareList, FallsBackToTheOldCodePageAndFollowsTheDataFolder) {
    {
        tumtest::TempHome home;
        ASSERT_TRUE(tum::ensureDataDir());
        // These Cyrillic bytes are not valid UTF-8, which is what brings on the fallback.
        tumtest::writeAll(home.dataDir() + "/solution.sav", "5 " + tum::cp1251::encode(L"решено: 5%") + "\r\n");
        EXPECT_EQ(solvedShareList()[SolvedShareKey::olderLine(5)], L"решено: 5%");
    }
    tumtest::TempHome other;
    EXPECT_TRUE(solvedShareList().empty()) << "another user's list is read afresh";
}

}  // namespace
