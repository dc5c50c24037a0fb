// The chooser's list of the issues on the computer: which files are
// listed, which are deleted, and the "numbers.lst" cache.
#include "TestSupport.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "site/LocalIssueScan.h"
#include "site/SiteProtocol.h"
#include "tools/tumi/Tumi.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

tumi::Json issueJson(int n1, int n2, int n3, const std::string& name, uint32_t version = 0x00020000) {
    return {{"version", version}, {"n1", n1}, {"n2", n2}, {"n3", n3}, {"date", "05.01.24"}, {"name", name},
            {"pages", tumi::Json::array()}};
}

class LocalScan : public ::testing::Test {
protected:
    LocalScan() { tum::makeDirs(home.dataDir(), 0700); }

    wxString write(int n1, int n2, int n3, const std::string& name) {
        return tumi::writeIssueFixture(home.dataDir(), issueJson(n1, n2, n3, name));
    }
    std::vector<IssueRecord> scan() { return localIssues::scan("tumi", states); }
    std::string cache() const { return tumtest::readAll(home.dataDir() + "/numbers.lst"); }

    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    AccountStates states;
};

}  // namespace

TEST(ChooserCache, LinesSplitAtTheFirstAndLastBar) {
    const auto lines = localIssues::parseCache(
        "1-1-5.tumi|Name|with|bars|05.01.24\r\n"
        "no bars at all\r\n"
        "one|bar\n"
        "2-1-6.tumi||\n"
        "3-1-7.tumi|\xD0\x9A\xD1\x80\xD0\xBE\xD1\x81\xD1\x81|12.12.23");  // "Кросс", no line end
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].fileName, "1-1-5.tumi");
    EXPECT_EQ(lines[0].name, "Name|with|bars");
    EXPECT_EQ(lines[0].date, "05.01.24");
    EXPECT_EQ(lines[1].fileName, "2-1-6.tumi");
    EXPECT_TRUE(lines[1].name.empty());
    EXPECT_EQ(lines[2].name, L"Кросс");
    EXPECT_EQ(lines[2].date, "12.12.23");

    // A cache written by the old program in its code page.
    const auto legacy = localIssues::parseCache("1-1-5.tumi|\xCA\xF0\xEE\xF1\xF1|05.01.24\r\n");
    ASSERT_EQ(legacy.size(), 1u);
    EXPECT_EQ(legacy[0].name, L"Кросс");
}

TEST(ChooserCache, WrittenLinesReadBackAndKeepOneLineEach) {
    IssueRecord a = IssueRecord::fromFileName("1-2-3.tumi");
    a.updateFromFile("05.01.24", L"Имя | с чертой\r\nи переводом строки");
    const auto lines = localIssues::parseCache(localIssues::cacheText({a}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].fileName, "1-2-3.tumi");
    EXPECT_EQ(lines[0].name, L"Имя | с чертой  и переводом строки");
    EXPECT_EQ(lines[0].date, "05.01.24");
    EXPECT_EQ(localIssues::cacheText({a}).substr(0, 11), "1-2-3.tumi|");

    // A line cannot hold a date with "|" (it would read back as part of the
    // name): such an issue is left out of the cache and read from its header.
    IssueRecord b = IssueRecord::fromFileName("1-2-4.tumi");
    b.updateFromFile("05|01", L"Имя");
    const auto kept = localIssues::parseCache(localIssues::cacheText({a, b}));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].fileName, "1-2-3.tumi");
}

TEST(ChooserCache, IssueFileNames) {
    const struct {
        const char* name;
        bool issue;
    } cases[] = {
        {"1-2-3.tumi", true},        {"12-3-345.TUMI", true},      {"0-0-0.Tumi", true},
        {"1-2.tumi", false},         {"1-2-3-4.tumi", false},      {"a-2-3.tumi", false},
        {"1--3.tumi", false},        {"1-2-3.tums", false},        {"1-2-3.tumi.download", false},
        {"1-2-3", false},            {"1234567890-1-1.tumi", false}, {".1-2-3.tumi", false},
    };
    for (const auto& c : cases) EXPECT_EQ(localIssues::isIssueFileName(c.name, "tumi"), c.issue) << c.name;
}

TEST_F(LocalScan, UnknownFilesAreReadAndOnlyDamagedOnesDeleted) {
    write(1, 2, 30, "Тридцатый");
    const wxString upper = home.dataDir() + "/4-2-31.TUMI";
    wxRenameFile(write(4, 2, 31, "Заглавный"), upper);
    const wxString damaged = home.dataDir() + "/5-5-5.tumi";
    tumtest::writeAll(damaged, "not an issue");
    const wxString mismatched = home.dataDir() + "/6-6-6.tumi";
    wxRenameFile(write(6, 6, 7, "Чужой"), mismatched);  // its header names 6-6-7
    const wxString newer = tumi::writeIssueFixture(home.dataDir(), issueJson(7, 7, 7, "Новый", 0x00020001));
    tum::makeDirs(home.dataDir() + "/old", 0700);
    const wxString nested = tumi::writeIssueFixture(home.dataDir() + "/old", issueJson(8, 8, 8, "Вложенный"));
    tumtest::writeAll(home.dataDir() + "/9-9-9.tumi.download", "partial");

    const std::vector<IssueRecord> found = scan();

    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].fileName(), "1-2-30.tumi");
    EXPECT_EQ(found[0].name, L"Тридцатый");
    EXPECT_EQ(found[0].date, "05.01.24");
    EXPECT_TRUE(found[0].available);
    EXPECT_TRUE(found[0].fromFile);
    EXPECT_EQ(found[1].fullPath(), upper);  // the record names the file that was found
    // A good issue under a wrong name is not damaged: it takes its own name.
    EXPECT_EQ(found[2].fileName(), "6-6-7.tumi");
    EXPECT_EQ(found[2].name, L"Чужой");
    EXPECT_EQ(states.state(30), AccountStates::Available);
    EXPECT_EQ(states.state(31), AccountStates::Available);

    EXPECT_FALSE(wxFileExists(damaged));
    EXPECT_FALSE(wxFileExists(mismatched));
    EXPECT_TRUE(wxFileExists(home.dataDir() + "/6-6-7.tumi"));
    EXPECT_TRUE(wxFileExists(newer));  // a newer program can open it
    EXPECT_TRUE(wxFileExists(nested));  // not the chooser's business
    EXPECT_TRUE(wxFileExists(home.dataDir() + "/9-9-9.tumi.download"));
    ASSERT_EQ(prompt.told.size(), 3u);
    EXPECT_TRUE(prompt.told[0].text.Contains(L"Файл будет удалён"));
    EXPECT_TRUE(prompt.told[1].text.StartsWith(L"Для открытия этого номера требуется обновить программу"));
    // Renaming waits until every other file was read.
    EXPECT_TRUE(prompt.told[2].text.Contains(L"6-6-6.tumi переименован в 6-6-7.tumi"));
    EXPECT_EQ(prompt.told[2].caption, L"Тумарь");

    EXPECT_EQ(cache(), wxString(L"1-2-30.tumi|Тридцатый|05.01.24\r\n4-2-31.TUMI|Заглавный|05.01.24\r\n"
                                L"6-6-7.tumi|Чужой|05.01.24\r\n").utf8_str().data());
}

TEST_F(LocalScan, AGoodIssueUnderATakenNameIsLeftAloneAndToldOnce) {
    const wxString own = write(2, 2, 2, "Свой");
    const wxString copy = home.dataDir() + "/2-2-5.tumi";
    wxCopyFile(own, copy);  // a copy under another name: its header names 2-2-2
    const std::string bytes = tumtest::readAll(copy);
    // Numbers no issue file name can hold (ten digits).
    const wxString wide = tumi::writeIssueFixture(home.dataDir(), issueJson(3, 3, int(2000000000), "Длинный"));
    const wxString wideAs = home.dataDir() + "/3-3-4.tumi";
    wxRenameFile(wide, wideAs);

    for (int run = 0; run < 2; ++run) {
        const std::vector<IssueRecord> found = scan();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].fileName(), "2-2-2.tumi");
        EXPECT_EQ(tumtest::readAll(copy), bytes);
        EXPECT_TRUE(wxFileExists(wideAs));
    }
    ASSERT_EQ(prompt.told.size(), 2u);  // once each, not on every scan
    EXPECT_TRUE(prompt.told[0].text.Contains(L"2-2-5.tumi записан номер 2-2-2.tumi, а файл с таким именем уже есть"));
    EXPECT_TRUE(prompt.told[1].text.Contains(L"3-3-4.tumi записан номер 3-3-2000000000.tumi."));
}

TEST_F(LocalScan, ADamagedFileUnderTheProperNameMakesWayInTheSameScan) {
    // The good issue's name sorts before the damaged file that holds its
    // proper name, so it is met first.
    const wxString misnamed = home.dataDir() + "/1-1-1.tumi";
    wxRenameFile(write(2, 1, 1, "Второй"), misnamed);
    tumtest::writeAll(home.dataDir() + "/2-1-1.tumi", "");

    const std::vector<IssueRecord> found = scan();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fileName(), "2-1-1.tumi");
    EXPECT_EQ(found[0].name, L"Второй");
    EXPECT_FALSE(wxFileExists(misnamed));
    const std::vector<IssueRecord> again = scan();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].fileName(), "2-1-1.tumi");
}

TEST_F(LocalScan, PipesInPlaceOfFilesAreNotWaitedFor) {
    write(1, 1, 5, "Пятый");
    // With no writer, a blocking open of either would hang the scan (and the
    // test would run into its time-out).
    ASSERT_EQ(::mkfifo(tum::nativePath(home.dataDir() + "/1-1-6.tumi").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(tum::nativePath(home.dataDir() + "/numbers.lst").c_str(), 0600), 0);
    const std::vector<IssueRecord> found = scan();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, L"Пятый");
    struct stat st;
    ASSERT_EQ(::stat(tum::nativePath(home.dataDir() + "/1-1-6.tumi").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));  // not deleted: it is not a damaged issue
}

TEST_F(LocalScan, TheCacheIsMatchedByFileNameAndSparesTheHeader) {
    // Two issues whose number is 1 (n3 is 0) keep their own names.
    write(3, 1, 0, "Третий");
    write(4, 1, 0, "Четвертый");
    // A file the cache knows is not read: damage behind a cache line is
    // not noticed here (the chooser tells it when the issue is opened).
    const wxString cachedDamaged = home.dataDir() + "/5-1-9.tumi";
    tumtest::writeAll(cachedDamaged, "damaged");
    tumtest::writeAll(home.dataDir() + "/numbers.lst",
                      "4-1-0.tumi|Из кэша|01.02.23\r\n"
                      "5-1-9.tumi|Девятый|03.03.23\r\n"
                      "7-7-7.tumi|Пропавший|04.04.23\r\n");

    const std::vector<IssueRecord> found = scan();

    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, L"Третий");    // read from its header
    EXPECT_EQ(found[1].name, L"Из кэша");   // the cache's line for its own file
    EXPECT_EQ(found[1].date, "01.02.23");
    EXPECT_EQ(found[1].issueNumber(), 1u);
    EXPECT_EQ(found[2].name, L"Девятый");
    EXPECT_TRUE(wxFileExists(cachedDamaged));
    EXPECT_TRUE(prompt.told.empty());
    // The line of the file that is gone goes too.
    EXPECT_EQ(cache(), wxString(L"3-1-0.tumi|Третий|05.01.24\r\n4-1-0.tumi|Из кэша|01.02.23\r\n"
                                L"5-1-9.tumi|Девятый|03.03.23\r\n")
                           .utf8_str()
                           .data());
}

TEST_F(LocalScan, AnEmptyOrMissingFolderListsNothing) {
    tumtest::removeTree(home.dataDir());
    EXPECT_TRUE(scan().empty());
    EXPECT_TRUE(prompt.told.empty());
}
