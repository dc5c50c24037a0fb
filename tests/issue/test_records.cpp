// Issue records, import of issue files and their removal.
#include "IssueFixtures.h"
#include "issue/IssueRecord.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ReadOnly.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/stat.h>

namespace {

// Checks how an IssueRecord derives numbers, names, year, section and title from a file name or
// from fields set by hand, then how importIssueFile and removeIssueFile treat real files. An
// import goes from a source in a downloads folder to a target in the data folder named by the
// issue's numbers. On the way the name, the contents and an existing target can each stop it or
// raise a question. RecordingPrompt supplies the answers and keeps what was asked and told, so the
// tests can also prove that nothing was said.
TEST(IssueRecord, NamesAndNumbers) {
    tumtest::TempHome home;
    IssueRecord r = IssueRecord::fromFileName("12-3-345.tumi");
    EXPECT_EQ(r.n1, "12");
    EXPECT_EQ(r.n2, "3");
    EXPECT_EQ(r.n3, "345");
    EXPECT_EQ(r.ext, ".tumi");
    EXPECT_FALSE(r.available);
    EXPECT_TRUE(r.fromFile);
    EXPECT_EQ(r.fileName(), "12-3-345.tumi");
    EXPECT_EQ(r.fullPath(), home.dataDir() + "/12-3-345.tumi");
    // The folder is joined to the file name as it stands, so it has to bring its own closing
    // slash.
    r.path = "/files/";
    EXPECT_EQ(r.downloadReference(), "/files/12-3-345.tumi");
    EXPECT_EQ(r.issueNumber(), 345u);
    // The index counts from 0, so 1 picks the middle number.
    EXPECT_EQ(r.identityNumber(1), 3u);

    struct Numbers {
        const char *n1, *n3;
        unsigned long issue;
    };
    // A last number of 0 gives 1 when the first number is 7, but 0 when the first is 0 too. Empty
    // texts count as 0, and an unreadable first number does not disturb a usable last one.
    for (Numbers c : {Numbers{"7", "0", 1}, Numbers{"0", "0", 0}, Numbers{"", "", 0}, Numbers{"x", "12", 12}}) {
        IssueRecord n;
        n.n1 = c.n1;
        n.n3 = c.n3;
        EXPECT_EQ(n.issueNumber(), c.issue) << c.n1 << " " << c.n3;
    }
}

TEST(IssueRecord, YearOfTheDate) {
    struct Case {
        const char* date;
        const char* n1;
        int year;
    };
    // Dates that cannot be used fall back to the current year, so it is read once for the expected
    // values.
    const int now = wxDateTime::GetCurrentYear();
    // The issue number corrects dates near New Year: number 1 dated 30.12.14 belongs to 2015, and
    // number 52 dated 05.01.15 still belongs to 2014. Number 3 in December and number 2 in January
    // keep the year of the date. Day and month need two digits, so 5.1.15 counts as unusable, like
    // an empty date or a year of letters.
    for (Case c : {Case{"30.12.14", "1", 2015}, Case{"30.12.14", "3", 2014}, Case{"05.01.15", "52", 2014},
                   Case{"05.01.15", "2", 2015}, Case{"17.06.09", "0", 2009}, Case{"5.1.15", "2", now},
                   Case{"", "1", now}, Case{"05.01.xx", "1", now}}) {
        IssueRecord r;
        r.date = c.date;
        r.n1 = c.n1;
        EXPECT_EQ(r.year(), c.year) << c.date << " " << c.n1;
    }
}

TEST(IssueRecord, SectionAndTitleFromTheFile) {
    struct Case {
        const wchar_t* name;
        const wchar_t* section;
    };
    // The third name fits both the collection rule and the "Лучшее" rule, and it fixes which one
    // wins. A name that fits neither becomes its own section.
    for (Case c : {Case{L"Лучшее", L"Вырь - Японские кроссворды. Лучшее"},
                   Case{L"Тематический сборник № 2", L"Тематические сборники"},
                   Case{L"Тематический сборник. Лучшее", L"Вырь - Японские кроссворды. Лучшее"},
                   Case{L"Сканворды", L"Сканворды"}}) {
        IssueRecord r;
        // Set beforehand so that the check for an empty path proves it was cleared.
        r.path = "/download/";
        r.updateFromFile("01.02.15", c.name);
        EXPECT_EQ(r.section, c.section);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.date, "01.02.15");
        EXPECT_TRUE(r.path.empty());
        EXPECT_TRUE(r.fromFile);
    }
    // A section that is already there wins over the one the name would give.
    IssueRecord kept;
    kept.section = L"Своя";
    kept.updateFromFile("", L"Лучшее");
    EXPECT_EQ(kept.section, L"Своя");

    IssueRecord r;
    r.name = L"Лучшее";
    // Number 0 means the title carries no number at all.
    r.n1 = "0";
    EXPECT_EQ(r.title(), L"Лучшее");
    r.n1 = "7";
    EXPECT_EQ(r.title(), L"Лучшее № 7");
}

// Keeps sources in a downloads folder apart from the data folder. Unlike a fixture that prepares
// everything, SetUp leaves the data folder uncreated, since one test needs the import to make it;
// tests that put a file at the target call ensureDataDir first.
class Import : public ::testing::Test {
protected:
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    wxString elsewhere;

    void SetUp() override {
        elsewhere = home.path() + "/downloads";
        ASSERT_TRUE(wxMkdir(elsewhere));
    }
    wxString source(const std::string& bytes, const wxString& name = "12-3-345.tumi") {
        const wxString p = elsewhere + "/" + name;
        tumtest::writeAll(p, bytes);
        return p;
    }
    wxString target() const { return home.dataDir() + "/12-3-345.tumi"; }
    // The numbers always match target(), and only the title varies. Two titles therefore give two
    // valid files for the same issue with different bytes, which is what the replacement test
    // needs.
    std::string issueBytes(const char* name = "Номер") {
        tumi::Json json = tumtest::issueJson(12, 3, 345);
        json["name"] = name;
        return tumi::buildIssueFile(json);
    }
};

TEST_F(Import, AReadOnlySourceGivesAWritableCopyInANewDataFolder) {
    const std::string bytes = issueBytes();
    const wxString src = source(bytes, "12-3-345.TUMI");
    ::chmod(tum::nativePath(src).c_str(), 0444);
    ASSERT_FALSE(wxDirExists(home.dataDir()));
    // The extension in capitals ends up as .tumi in the target. The source's read-only mode must
    // not follow the copy, or later changes to the issue would be hindered.
    EXPECT_EQ(importIssueFile(src), target());
    EXPECT_EQ(tumtest::readAll(target()), bytes);
    EXPECT_FALSE(tum::isReadOnly(target()));
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(Import, ReplacingAskesFirst) {
    const std::string old = issueBytes("Старый"), fresh = issueBytes("Новый");
    tum::ensureDataDir();
    tumtest::writeAll(target(), old);
    ::chmod(tum::nativePath(target()).c_str(), 0444);

    // "Нет" keeps the issue that is there, and that issue is the one to open.
    prompt.answers = {false};
    EXPECT_EQ(importIssueFile(source(fresh)), target());
    EXPECT_EQ(tumtest::readAll(target()), old);
    ASSERT_EQ(prompt.asked.size(), 1u);
    EXPECT_EQ(prompt.asked[0].text, L"Вы уверены,\nчто хотите заменить этот номер?");
    EXPECT_EQ(prompt.asked[0].caption, L"Файл уже существует");

    // The target is still read-only from the setup above, so agreeing has to get past that and
    // leave a writable file.
    prompt.answers = {true};
    EXPECT_EQ(importIssueFile(source(fresh)), target());
    EXPECT_EQ(tumtest::readAll(target()), fresh);
    EXPECT_FALSE(tum::isReadOnly(target()));
}

TEST_F(Import, TheDataFoldersOwnFileStays) {
    const std::string bytes = issueBytes();
    tum::ensureDataDir();
    tumtest::writeAll(target(), bytes);
    // Source and target are one file here. Copying it onto itself could empty it, so it has to be
    // recognised and simply returned.
    EXPECT_EQ(importIssueFile(target()), target());
    EXPECT_EQ(tumtest::readAll(target()), bytes);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(Import, ADamagedSourceNeverReplacesAGoodIssue) {
    const std::string good = issueBytes();
    tum::ensureDataDir();
    tumtest::writeAll(target(), good);
    prompt.answers = {true};
    // Losing the last 8 bytes breaks the issue while its name stays valid, so the refusal comes
    // from the contents.
    const wxString src = source(good.substr(0, good.size() - 8));
    EXPECT_EQ(importIssueFile(src), "");
    EXPECT_EQ(tumtest::readAll(target()), good);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, L"Не могу открыть файл!\n" + src);
    EXPECT_TRUE(prompt.asked.empty());
    // The prepared yes is still unused, so the damage was found before any question about
    // replacing.
    EXPECT_EQ(prompt.answers.size(), 1u);
}

// A good issue under a name that is not its numbers is told as the folder
// scan tells it, with the name it should have; nothing is added or replaced.
TEST_F(Import, AGoodIssueUnderAnotherNameIsToldItsNumbers) {
    const std::string good = issueBytes();
    tum::ensureDataDir();
    tumtest::writeAll(target(), good);
    prompt.answers = {true};
    // The source is called 12-3-345 but its header says 12-3-9. Neither name may gain a file: the
    // good target keeps its bytes and no 12-3-9.tumi appears.
    const wxString src = source(tumi::buildIssueFile(tumtest::issueJson(12, 3, 9)));
    EXPECT_EQ(importIssueFile(src), "");
    EXPECT_EQ(tumtest::readAll(target()), good);
    EXPECT_FALSE(wxFileExists(home.dataDir() + "/12-3-9.tumi"));
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, L"В файле " + src +
                                       L" записан номер 12-3-9.tumi.\nНомер не добавлен: дайте файлу имя 12-3-9.tumi "
                                       L"и откройте его снова.");
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(Import, TheSameIssueAgainIsOpenedWithoutAQuestion) {
    const std::string bytes = issueBytes();
    tum::ensureDataDir();
    tumtest::writeAll(target(), bytes);
    // The " (1)" in the name is dropped when the target is chosen. As the bytes equal those
    // already there, nothing would be lost and no question is needed.
    EXPECT_EQ(importIssueFile(source(bytes, "12-3-345 (1).tumi")), target());
    EXPECT_EQ(tumtest::readAll(target()), bytes);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(Import, OnlyNamesOfThreeNumbersAndTumiAreImportedOthersAreRefusedWithTheRule) {
    // Valid issue contents under every name: the name alone decides.
    const struct {
        const char* name;
        bool imported;
    } cases[] = {
        {"12-3-345.tumi", true},      {"12-3-345.TuMi", true},        {"12-3-345 (1).tumi", true},
        {"012-03-345.tumi", true},    {"12-345.tumi", false},         {"issue.tumi", false},
        {"x12-3-345.tumi", false},    {"12-3-x345.tumi", false},      {"12-3-345.tums", false},
        {"12-3-345.tumi.bak", false}, {"12-3-345", false},            {"12-3-345.tumix", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.told.clear();
        // Removes what the previous round imported; otherwise a refused name would still find a
        // target and fail the check below.
        wxRemoveFile(target());
        const wxString got = importIssueFile(source(issueBytes(), wxString::FromUTF8(c.name)));
        if (c.imported) {
            // Leading zeros go as well, so 012-03-345 lands at the same target as 12-3-345.
            EXPECT_EQ(got, target());
            EXPECT_TRUE(prompt.told.empty());
            continue;
        }
        EXPECT_EQ(got, "");
        EXPECT_FALSE(wxFileExists(target()));
        wxArrayString left;
        if (wxDirExists(home.dataDir())) wxDir::GetAllFiles(home.dataDir(), &left, "*.tum*", wxDIR_FILES);
        // left[0] is evaluated only if the check fails, and then the array has an entry.
        EXPECT_TRUE(left.empty()) << left[0];
        ASSERT_EQ(prompt.told.size(), 1u);
        EXPECT_EQ(prompt.told[0].text, L"Имя файла номера должно состоять из трёх чисел через дефис, например 12-3-345.tumi");
        EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
    }
}

TEST_F(Import, AFailedCopyIsReported) {
    tum::ensureDataDir();
    ASSERT_TRUE(wxMkdir(target()));  // a folder where the file should go
    EXPECT_EQ(importIssueFile(source(issueBytes())), "");
    ASSERT_EQ(prompt.told.size(), 1u);
    // Names the target and not the source, since the source was fine and the place to write was
    // not.
    EXPECT_EQ(prompt.told[0].text, L"Не могу создать файл " + target());
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
}

TEST_F(Import, RemoveIssueFileClearsReadOnly) {
    tum::ensureDataDir();
    // The contents are no valid issue, so removal must not depend on being able to read the file.
    tumtest::writeAll(target(), "x");
    ::chmod(tum::nativePath(target()).c_str(), 0444);
    removeIssueFile(target());
    EXPECT_FALSE(wxFileExists(target()));
    removeIssueFile(target());  // nothing there: nothing happens
}

}  // namespace
