// The solved-share list "solution.sav".
#include "issue/SolvedShareList.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A line is split at its first blank, so "12 a b" gives key 12 and text "a b". Lines without a
// number or a blank are dropped, and both kinds of line end are accepted.
TEST(SolvedShareList, ReadsLinesAndWritesThemBackInOrder) {
    tumtest::TempHome home;
    ASSERT_TRUE(tum::ensureDataDir());
    const wxString file = home.dataDir() + "/solution.sav";
    tumtest::writeAll(file, "345 \xD1\x80\xD0\xB5\xD1\x88\xD0\xB5\xD0\xBD\xD0\xBE: 50%\r\n"
                            "12 a b\n"
                            "no-number line\r\n"
                            "noblank\r\n");
    std::map<long, wxString>& list = solvedShareList();
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[345], L"решено: 50%");
    EXPECT_EQ(list[12], "a b");

    // CR and LF each become a blank when written, hence the two blanks in "решено:  100%"; a real
    // break would split the entry in two. Output follows the numeric order of the map: 7, 12, 345.
    list[7] = L"решено:\r\n100%";
    ASSERT_TRUE(writeSolvedShareList());
    EXPECT_EQ(tumtest::readAll(file),
              "7 \xD1\x80\xD0\xB5\xD1\x88\xD0\xB5\xD0\xBD\xD0\xBE:  100%\r\n"
              "12 a b\r\n"
              "345 \xD1\x80\xD0\xB5\xD1\x88\xD0\xB5\xD0\xBD\xD0\xBE: 50%\r\n");
}

TEST(SolvedShareList, FallsBackToTheOldCodePageAndFollowsTheDataFolder) {
    {
        tumtest::TempHome home;
        ASSERT_TRUE(tum::ensureDataDir());
        tumtest::writeAll(home.dataDir() + "/solution.sav", "5 " + tum::cp1251::encode(L"решено: 5%") + "\r\n");
        // These bytes are not valid UTF-8, which is what leads to the code page 1251 reading.
        EXPECT_EQ(solvedShareList()[5], L"решено: 5%");
    }
    // A new home changes the data folder, so the list loaded above must not be reused.
    tumtest::TempHome other;
    EXPECT_TRUE(solvedShareList().empty()) << "another user's list is read afresh";
}

}  // namespace
