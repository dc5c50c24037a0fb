// Reading issue files: header, version, pages, damage; the starting page,
// histories and the solved share of an opened issue.
#include "IssueFixtures.h"
#include "issue/MoveRecord.h"
#include "issue/SolutionFile.h"
#include "issue/SolvedShareList.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdlib>

namespace {

// Builds issue files in a temporary data folder, opens them with tumNumber::read and checks the
// status, the filled record, the pages and the messages told to the user. A file goes from JSON to
// inflated bytes, then through raw deflate to disk; several damage cases patch the inflated stage,
// finding the spot with firstPageRecord and rewriting it with putU32. The later tests go on from
// an opened issue to the solution file beside it, whose moves decide the starting page and whether
// a remembered share still counts.
void putU32(std::string& s, size_t at, uint32_t v) {
    // Lowest byte first, so 6 is stored as 06 00 00 00. The string must already reach at + 4,
    // because indexing does not grow it.
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}
// Reverses putU32 by starting at the highest byte. The cast to uint8_t matters where char is
// signed: a byte of 0x80 or more would otherwise widen to a negative number and spoil the upper
// bits.
uint32_t getU32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
    return v;
}

// Where the first page record starts in an inflated issue of issueJson().
size_t firstPageRecord(const std::string& inflated) {
    // Two texts follow the first 16 bytes, each led by a two-byte length, low byte first. With
    // texts of 5 and 3 bytes the offset goes 16, 23, 28, and the first record is at 45. The byte
    // just before the record is the page count, which one damage case overwrites.
    size_t at = 16;
    for (int text = 0; text < 2; ++text) at += 2 + (uint8_t(inflated[at]) | (uint8_t(inflated[at + 1]) << 8));
    return at + 16 + 1;
}

class IssueFile : public ::testing::Test {
protected:
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;

    void SetUp() override { ASSERT_TRUE(tum::ensureDataDir()); }
    // Puts the bytes in the data folder, where a record made from the same name looks for them.
    // Loops call it again under the default name and rely on the earlier contents being replaced.
    wxString place(const std::string& bytes, const wxString& name = "1-2-3.tumi") {
        const wxString path = home.dataDir() + "/" + name;
        tumtest::writeAll(path, bytes);
        return path;
    }
    IssueRecord record(const wxString& name = "1-2-3.tumi") { return IssueRecord::fromFileName(name); }
    // Expected text for damage only. It announces that the file will be deleted, so no other
    // failure may produce it.
    wxString damagedMessage(const wxString& name = "1-2-3.tumi") {
        return L"Не могу открыть файл!\n" + name + L"\nФайл будет удалён";
    }
};

TEST_F(IssueFile, ReadsHeaderAndPages) {
    tumi::Json json = tumtest::issueJson(1, 2, 3, 3);
    json["pages"][1]["name"] = "";                       // a name of length 0
    json["pages"][2]["type"] = 40;                       // no page class: still listed
    json["pages"][2]["name"] = json["pages"][0]["name"];  // the same name twice
    // Taken from the JSON before the file is built, so the page's bytes are compared with the
    // source and not with another result of the reader.
    const std::string data1 = tumi::pageData(json["pages"][1]);
    place(tumi::buildIssueFile(json));
    IssueRecord r = record();
    tumNumber issue;
    // The second argument asks for the pages as well as the header; a third one, where given,
    // keeps the read quiet.
    ASSERT_TRUE(issue.read(r, true));
    EXPECT_EQ(issue.status(), IssueReadStatus::Ok);
    EXPECT_EQ(r.date, "30.12.14");
    EXPECT_EQ(r.name, L"Кроссворды");
    EXPECT_EQ(r.section, L"Кроссворды");
    EXPECT_TRUE(r.available);
    EXPECT_TRUE(r.fromFile);
    EXPECT_EQ(issue.path, home.dataDir() + "/1-2-3.tumi");
    EXPECT_EQ(issue.firstNumber, 1u);
    EXPECT_EQ(issue.issueNumber, 3u);
    ASSERT_EQ(issue.pages.size(), 3u);
    EXPECT_EQ(issue.pages[0].type, 16);
    EXPECT_EQ(issue.pages[0].name, L"Страница");
    EXPECT_EQ(issue.pages[1].name, "");
    EXPECT_EQ(std::string(issue.pages[1].data.begin(), issue.pages[1].data.end()), data1);
    EXPECT_EQ(issue.pages[2].type, 40);
    EXPECT_EQ(issue.pages[2].name, issue.pages[0].name);
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(IssueFile, AnIssueWithoutPagesIsEmpty) {
    place(tumi::buildIssueFile(tumtest::issueJson(1, 2, 3, 0)));
    IssueRecord r = record();
    tumNumber issue;
    ASSERT_TRUE(issue.read(r, true));
    EXPECT_TRUE(issue.pages.empty());
    // With no pages, current has nothing to point at, so both calls must give null instead of
    // indexing the empty list.
    EXPECT_EQ(issue.currentPage(), nullptr);
    EXPECT_EQ(issue.historyForCurrentPage(), nullptr);
}

TEST_F(IssueFile, VersionUpTo0x00020000IsRead) {
    // The message should show the host alone, so this value also has a scheme, a port and a path
    // that have to be dropped.
    setenv("TUMAR_SITE_URL", "https://puzzles.example:8443/base/", 1);
    tumi::Json json = tumtest::issueJson(1, 2, 3);
    json["version"] = 0x00020000;
    place(tumi::buildIssueFile(json));
    IssueRecord r = record();
    tumNumber issue;
    EXPECT_TRUE(issue.read(r, true));

    // One above the highest accepted version, which pins the limit as inclusive.
    json["version"] = 0x00020001;
    place(tumi::buildIssueFile(json));
    // The version is judged along with the header, so leaving out the pages does not avoid the
    // refusal. Each of the two reads tells the user once, hence the two messages expected below.
    for (bool withPages : {false, true}) {
        EXPECT_FALSE(issue.read(r, withPages));
        EXPECT_EQ(issue.status(), IssueReadStatus::NewerFormat);
    }
    ASSERT_EQ(prompt.told.size(), 2u);
    EXPECT_EQ(prompt.told[0].text, L"Для открытия этого номера требуется обновить программу с сайта puzzles.example");
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка!");
    // The environment belongs to the whole process, so the address is removed before other tests
    // run.
    unsetenv("TUMAR_SITE_URL");
}

TEST_F(IssueFile, DamageIsReportedAsDamage) {
    const tumi::Json json = tumtest::issueJson(1, 2, 3);
    const std::string good = tumi::buildIssueFile(json);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // All but the first two cases start from the same good issue, so each fails for the one change
    // named. The damage lies at different depths: the compressed stream, the header, a record's
    // length, the page count and the inflated size. The 65 MiB of zeros compress to very little,
    // so that file passes the 32 MiB limit on file size and meets the one on inflated size.
    const Case cases[] = {
        {"empty file", ""},
        {"not deflate", std::string("\xff\xff\xff\xff garbage", 13)},
        {"truncated deflate", good.substr(0, good.size() / 2)},
        {"header of 12 bytes", deflateRaw(tumi::inflatedIssue(json).substr(0, 12))},
        {"record past the end", tumtest::changedIssue(json,
                                                      [](std::string& d) {
                                                          size_t at = firstPageRecord(d);
                                                          // Adding the whole inflated size puts the end
                                                          // outside the data wherever the record starts: in
                                                          // 200 bytes, a length of 40 becomes 240.
                                                          putU32(d, at, getU32(d, at) + uint32_t(d.size()));
                                                      })},
        {"record shorter than its head", tumtest::changedIssue(json, [](std::string& d) { putU32(d, firstPageRecord(d), 6); })},
        {"page count past the records", tumtest::changedIssue(json, [](std::string& d) { d[firstPageRecord(d) - 1] = 3; })},
        {"inflates past 64 MiB", deflateRaw(tumi::inflatedIssue(json) + std::string(65u << 20, '\0'), 1)},
    };
    for (const Case& c : cases) {
        place(c.bytes);
        prompt.told.clear();
        IssueRecord r = record();
        tumNumber issue;
        EXPECT_FALSE(issue.read(r, true)) << c.name;
        EXPECT_EQ(issue.status(), IssueReadStatus::Damaged) << c.name;
        // Pages read before the damage was met must not remain in the issue.
        EXPECT_TRUE(issue.pages.empty()) << c.name;
        ASSERT_EQ(prompt.told.size(), 1u) << c.name;
        EXPECT_EQ(prompt.told[0].text, damagedMessage()) << c.name;
        EXPECT_EQ(prompt.told[0].caption, L"Ошибка!") << c.name;
    }
}

TEST_F(IssueFile, AGoodIssueUnderAnotherNameIsNotCalledDamaged) {
    // The middle number stays 2, so the cases show that a difference in the last number alone, or
    // in the first alone, is enough to refuse the file.
    const struct {
        int n1, n3;
        const char* header;
    } cases[] = {{1, 4, "1-2-4.tumi"}, {9, 3, "9-2-3.tumi"}};
    for (const auto& c : cases) {
        place(tumi::buildIssueFile(tumtest::issueJson(c.n1, 2, c.n3)));
        prompt.told.clear();
        IssueRecord r = record();
        tumNumber issue;
        EXPECT_FALSE(issue.read(r, true)) << c.header;
        EXPECT_EQ(issue.status(), IssueReadStatus::WrongNumbers) << c.header;
        EXPECT_EQ(issue.headerFileName(), c.header);
        EXPECT_TRUE(issue.pages.empty());
        ASSERT_EQ(prompt.told.size(), 1u);
        // The user learns which issue the file really holds, and the text does not announce a
        // deletion as the damage message does.
        EXPECT_EQ(prompt.told[0].text,
                  wxString(L"Не могу открыть файл!\n1-2-3.tumi\nВ нем записан номер ") + c.header + ".");
    }
}

TEST_F(IssueFile, AFileLargerThan32MiBIsNotRead) {
    const wxString path = place("");
    // Stretches the empty file to 33554433 bytes, one over the limit, without building that much
    // data in memory. truncate needs an existing file, hence the place("") before it.
    ASSERT_EQ(::truncate(tum::nativePath(path).c_str(), (32 << 20) + 1), 0);
    IssueRecord r = record();
    tumNumber issue;
    // Quiet suppresses only the message; the status still gives the reason.
    EXPECT_FALSE(issue.read(r, false, true));
    EXPECT_EQ(issue.status(), IssueReadStatus::Damaged);
    EXPECT_TRUE(prompt.told.empty()) << "quiet";
}

TEST_F(IssueFile, HeaderOnlyReadIgnoresDamageAfterTheHeader) {
    const tumi::Json json = tumtest::issueJson(1, 2, 3);
    const std::string pastTheEnd = tumtest::changedIssue(json, [](std::string& d) {
        size_t at = firstPageRecord(d);
        // 100000 reaches far beyond the small issue's data, but the header in front of the record
        // is unchanged.
        putU32(d, at, 100000);
    });
    // A stream cut after the header: only a header-only read can succeed.
    std::string inflated = tumi::inflatedIssue(json);
    // The long run of x puts plenty of data behind the header, so dropping the last 20 compressed
    // bytes loses only the tail of the stream.
    const std::string cut = deflateRaw(inflated + std::string(200000, 'x'));
    for (const std::string& bytes : {pastTheEnd, cut.substr(0, cut.size() - 20)}) {
        place(bytes);
        IssueRecord r = record();
        tumNumber issue;
        EXPECT_TRUE(issue.read(r, false));
        EXPECT_EQ(r.name, L"Кроссворды");
        EXPECT_TRUE(r.available);
        // Reading the same file again with pages has to reach the damage, which shows that the
        // first success came from stopping early.
        EXPECT_FALSE(issue.read(r, true));
        EXPECT_EQ(issue.status(), IssueReadStatus::Damaged);
    }
}

TEST_F(IssueFile, MissingAndUnreadableFilesAreNotCalledDamaged) {
    IssueRecord r = record();
    tumNumber issue;
    // Nothing was placed, so the file is missing. The same tumNumber is used again below, and its
    // status has to follow the latest read.
    EXPECT_FALSE(issue.read(r, false));
    EXPECT_EQ(issue.status(), IssueReadStatus::Missing);
    ASSERT_TRUE(wxMkdir(home.dataDir() + "/1-2-3.tumi"));  // something that cannot be read as a file
    EXPECT_FALSE(issue.read(r, false));
    EXPECT_EQ(issue.status(), IssueReadStatus::IoError);
    ASSERT_EQ(prompt.told.size(), 2u);
    EXPECT_EQ(prompt.told[0].text, L"Сначала загрузите файл с сайта!");
    EXPECT_EQ(prompt.told[1].text, L"Не могу открыть файл!\n1-2-3.tumi") << "not promised to be deleted";
}

TEST_F(IssueFile, AFileNameWithoutThreeNumbersFailsTheHeaderCheck) {
    // "1-2.tumi" gives the record 1-2-(empty), named "1-2-.tumi".
    place(tumi::buildIssueFile(tumtest::issueJson(1, 2, 0)), "1-2-.tumi");
    IssueRecord r = record("1-2.tumi");
    EXPECT_EQ(r.fileName(), "1-2-.tumi");
    tumNumber issue;
    EXPECT_FALSE(issue.read(r, false, true));
    // The record's third number is empty while the header holds 0. The two must not count as
    // equal, though an empty text converted to a number might also give 0.
    EXPECT_EQ(issue.status(), IssueReadStatus::WrongNumbers);
    EXPECT_EQ(issue.headerFileName(), "1-2-0.tumi");
}

TEST_F(IssueFile, StartingPageAndHistoriesComeFromTheSolutionFile) {
    place(tumi::buildIssueFile(tumtest::issueJson(1, 2, 3, 3)));
    IssueRecord r = record();
    tumNumber issue;
    ASSERT_TRUE(issue.read(r, true));
    issue.startingPage();
    EXPECT_EQ(issue.current, 0u) << "no solution file";

    issue.current = 2;
    {
        // The caller owns the returned history, so it goes straight into a unique_ptr.
        std::unique_ptr<tumDo> h(issue.historyForCurrentPage());
        ASSERT_TRUE(h);
        EXPECT_EQ(h->pageIndex, 2);
        EXPECT_EQ(h->pageCount, 3);
        EXPECT_EQ(h->pageType, 16);
        EXPECT_EQ(h->path, home.dataDir() + "/1-2-3.tums");
        // The move made here is all that marks page 2. Nothing waits for the write queue after the
        // block, so the second issue must find the move as soon as this history is gone.
        h->beginMove();
    }
    tumNumber again;
    ASSERT_TRUE(again.read(r, true));
    again.startingPage();
    // This object never had current set, so the 2 can only come from the stored move.
    EXPECT_EQ(again.current, 2u);
    std::unique_ptr<tumDo> h(again.historyForCurrentPage());
    EXPECT_EQ(h->moves.size(), 1u);
}

TEST_F(IssueFile, TheSolutionIsNamedByTheNumbersAndTumsWhateverTheIssuesExtension) {
    const struct {
        const char* issue;
        const char* solution;
    } cases[] = {
        {"/d/1-2-3.tumi", "/d/1-2-3.tums"},
        {"/d/9-9-33.TUMI", "/d/9-9-33.tums"},
        {"/d/9-9-33.Tumi", "/d/9-9-33.tums"},
        {"/a.b/1-2-3.TUMI", "/a.b/1-2-3.tums"},  // a dot in a folder's name is no extension
    };
    for (const auto& c : cases) EXPECT_EQ(solutionPathFor(c.issue), wxString(c.solution)) << c.issue;

    // The moves an older version kept in "9-9-33.TUMs" are found under the
    // new name, and new moves go there.
    place(tumi::buildIssueFile(tumtest::issueJson(9, 9, 33, 1)), "9-9-33.TUMI");
    // The length is given because the text contains zero bytes; without it the string would end at
    // the first one and hold a single byte.
    const std::string oneMarker("\x01\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0", 17);
    tumtest::writeAll(home.dataDir() + "/9-9-33.TUMs", oneMarker);
    IssueRecord r = record("9-9-33.TUMI");
    tumNumber issue;
    ASSERT_TRUE(issue.read(r, true));
    {
        // The scope ends the history before the wait below, so anything it queues on its way out
        // is written too.
        std::unique_ptr<tumDo> h(issue.historyForCurrentPage());
        ASSERT_TRUE(h);
        EXPECT_EQ(h->path, home.dataDir() + "/9-9-33.tums");
        EXPECT_EQ(h->moves.size(), 1u) << "the older file's move";
        h->beginMove();
        h->record(2, 0, 0, 0, 0);
    }
    // The next checks look at the disk itself, so the queue has to be empty first. They also need
    // a file system that tells .tums from .TUMs.
    tum::waitForWrites();
    EXPECT_TRUE(wxFileExists(home.dataDir() + "/9-9-33.tums"));
    EXPECT_FALSE(wxFileExists(home.dataDir() + "/9-9-33.TUMs"));
}

TEST_F(IssueFile, SolvedShareIsTheMeanOfTheRememberedPagesUntilTheirMovesChange) {
    place(tumi::buildIssueFile(tumtest::issueJson(1, 2, 345, 4)), "1-2-345.tumi");
    IssueRecord r = record("1-2-345.tumi");
    tumNumber issue;
    ASSERT_TRUE(issue.read(r, true));
    EXPECT_FALSE(issue.pageShareKnown(0)) << "nothing measured yet";
    // Only indexes 0 to 3 exist. If the entry for page 7 were added in, the sum would be 266 and
    // the share about 67%.
    issue.rememberPageShare(0, 33.0);
    issue.rememberPageShare(1, 100.0);
    issue.rememberPageShare(2, 33.0);
    issue.rememberPageShare(7, 100.0);  // no such page: ignored
    EXPECT_TRUE(issue.pageShareKnown(1));
    EXPECT_FALSE(issue.pageShareKnown(3));
    issue.storeSolvedShare();
    // The mean is 41.5, shown as the whole number 42. An unmeasured page adds nothing to the sum
    // but still counts in the divisor.
    EXPECT_EQ(solvedShareList()[SolvedShareKey(1, 2, 345)], L"решено: 42%");  // (33 + 100 + 33 + 0) / 4, page 3 not known
    // The space closes the key, so a longer number such as 1-2-3456 would not match.
    EXPECT_NE(tumtest::readAll(home.dataDir() + "/solution.sav").find("1-2-345 "), std::string::npos);
    EXPECT_FALSE(wxFileExists(home.dataDir() + "/1-2-345.tums")) << "the share never writes a solution";

    // A move saved on page 1 makes its remembered share stale, and only its.
    ASSERT_TRUE(issue.solutionFile()->write(1, {MoveRecord{MOVE_GRID_LETTER, 0, 0, 0, 0}}, 4));
    // A remembered share holds only for the moves it was measured with, so a write to the page is
    // enough to drop it, without any call to the issue.
    EXPECT_FALSE(issue.pageShareKnown(1));
    EXPECT_TRUE(issue.pageShareKnown(0));

    // No pages: nothing is stored (no "nan%").
    place(tumi::buildIssueFile(tumtest::issueJson(1, 2, 346, 0)), "1-2-346.tumi");
    IssueRecord none = record("1-2-346.tumi");
    tumNumber empty;
    ASSERT_TRUE(empty.read(none, true));
    empty.storeSolvedShare();
    // Uses count so that the check adds no entry itself, as indexing a standard map would.
    EXPECT_EQ(solvedShareList().count(SolvedShareKey(1, 2, 346)), 0u);
}

}  // namespace
