/*
 * Runs the options store against real files in a temporary home. The usual path is to write
 * tum.ini byte for byte, let a Store load it, look at the fields, change some, save, and compare
 * the file again; a second Store on the same home plays the next start of the program. The home
 * comes first in each test because the paths lead into it, and a RecordingPrompt, where messages
 * matter, is in place before the store loads. The key cache and the told-once notices outlive a
 * single store, so tests that damage the key reset both.
 */
#include "TestSupport.h"
#include "options/tumOptions.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/SecretStore.h"
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using tumtest::readAll;
using tumtest::writeAll;

namespace {

// A store on a file of the temporary home, loaded like options() does it.
struct Store {
    // Calls setUp before load, and compares the path between the two to see that the store works
    // on the temporary home. The check is an EXPECT because an ASSERT returns from its function,
    // which a constructor does not allow.
    explicit Store(const tumtest::TempHome& home) {
        opts.setUp();
        EXPECT_EQ(opts.iniPath(), home.dataDir() + "/tum.ini");
        opts.load();
    }
    tumOptions opts;
};

wxString iniOf(const tumtest::TempHome& home) { return home.dataDir() + "/tum.ini"; }

// The folder is made first so that the file has somewhere to go. The text is stored as given, so
// callers supply line ends, byte order marks and encoding themselves.
void writeIni(const tumtest::TempHome& home, const std::string& text) {
    tum::ensureDataDir();
    writeAll(iniOf(home), text);
}

}  // namespace

// No file exists beforehand and save is not called here, so loading alone has to produce the file
// with its defaults.
TEST(Options, FirstStartWritesEveryKeyInOrder) {
    tumtest::TempHome home;
    Store s(home);
    // Keys stand in byte order, so SkScale precedes SkipFilledWords: a capital S sorts before a
    // small i. A new option needs its line at the matching place. Empty values keep the blank
    // after the equals sign.
    const std::string expected =
        "AnswerFont = Arial\r\nAnswerFontBold = 92\r\nAnswerFontSize = 9\r\n"
        "DefFont = Arial\r\nDefFontBold = 92\r\nDefFontSize = 9\r\n"
        "LastCheckedNews = 01.01.1970\r\nLastIssue = \r\nLastNumber = 3\r\nLastPages = \r\nLogin = \r\n"
        "MaximizeFileDialog = N\r\nPass = \r\nProxy = \r\nProxyLogin = \r\n"
        "ProxyPassword = \r\nProxyPort = \r\nRulesHeight = 0\r\nRulesWidth = 0\r\n"
        "RusScale = 6\r\nShowTimer = 1\r\nSkScale = 200\r\nSkipFilledWords = 1\r\nTheme = 0\r\n"
        "UseCurl = N\r\nUseProxy = N\r\nYearFolding = Y\r\n";
    EXPECT_EQ(readAll(iniOf(home)), expected);
    struct stat st;
    ASSERT_EQ(::stat(tum::nativePath(iniOf(home)).c_str(), &st), 0);
    // The file holds passwords, so only its owner may read or write it. The mask drops the file
    // type bits from the mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Options, TheInstanceLockIsInTheDataFolderAndLeavesTheFirstStartToTheOptions) {
    // With and without a runtime folder: the lock is where the data is, and
    // making the folder for it still counts as the first start.
    for (bool runtime : {false, true}) {
        SCOPED_TRACE(runtime);
        tumtest::TempHome home;
        if (!runtime) unsetenv("XDG_RUNTIME_DIR");
        // The folder must be absent here, or the check after the next call would not show that
        // makeInstanceChecker made it.
        ASSERT_FALSE(wxDirExists(home.dataDir()));
        auto checker = tum::makeInstanceChecker();
        ASSERT_TRUE(wxDirExists(home.dataDir()));
        EXPECT_TRUE(wxFileExists(home.dataDir() + "/" + tum::instanceName()));
        EXPECT_FALSE(wxFileExists(home.path() + "/" + tum::instanceName()));
        EXPECT_TRUE(tum::dataDirIsNew());
        checker.reset();
    }
    // The counterpart: this folder is made directly by makeDirs before the checker runs, so it
    // counts as already there and the answer turns back to false.
    tumtest::TempHome existing;
    tum::makeDirs(existing.dataDir(), 0700);
    auto checker = tum::makeInstanceChecker();
    EXPECT_FALSE(tum::dataDirIsNew());
}

TEST(Options, AFirstStartGetsEverySampleIssueOfTheFirstFolderHoldingAny) {
    tumtest::TempHome home;
    // The folders are tried in order. The first two yield nothing, one being absent and the other
    // holding no .tumi file; samples supplies the issues, and later is not reached although it
    // holds one too.
    const wxString none = home.path() + "/none", samples = home.path() + "/samples",
                   later = home.path() + "/later";
    for (const wxString& d : {none, samples, later}) tum::makeDirs(d, 0700);
    writeAll(none + "/readme.txt", "x");
    // Each sample contains its own name, so the contents show below which file a copy came from.
    for (const char* name : {"1-1-1.tumi", "1-1-2.tumi", "1-1-3.tumi"}) writeAll(samples + "/" + name, name);
    writeAll(later + "/1-1-4.tumi", "later");
    tum::ensureDataDir();
    // An issue the user already has under the same name must survive the copying.
    writeAll(home.dataDir() + "/1-1-3.tumi", "mine");

    tumOptions opts;
    opts.copySampleIssues({home.path() + "/missing", none, samples, later});
    EXPECT_EQ(readAll(home.dataDir() + "/1-1-1.tumi"), "1-1-1.tumi");
    EXPECT_EQ(readAll(home.dataDir() + "/1-1-2.tumi"), "1-1-2.tumi");
    EXPECT_EQ(readAll(home.dataDir() + "/1-1-3.tumi"), "mine");
    EXPECT_FALSE(wxFileExists(home.dataDir() + "/1-1-4.tumi"));
    EXPECT_FALSE(wxFileExists(home.dataDir() + "/readme.txt"));
}

TEST(Options, LinesAreParsedAsWritten) {
    tumtest::TempHome home;
    // The first key directly follows the UTF-8 mark, so it is recognised only if the mark is
    // stripped. A hex escape takes in every hex digit after it: a key starting with A to F in that
    // place would need the string literal split.
    writeIni(home,
             "\xEF\xBB\xBFYearFolding = N\r\n"
             "MaximizeFileDialog=Y\n"          // no blanks around "=": ignored
             "Proxy = proxy host \r\n"         // blanks inside and at the end are kept
             "Unknown = 5\r\n"
             "no separator here\r\n"
             "AnswerFontSize = 12pt\r\n"
             "DefFontSize = pt\r\n"
             "UseProxy = yes\r\n"
             "Login = \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n");  // Иван in UTF-8
    Store s(home);
    EXPECT_FALSE(s.opts.YearFolding);
    // The line without blanks said Y, so N here means the default stayed.
    EXPECT_FALSE(s.opts.MaximizeFileDialog);
    EXPECT_EQ(s.opts.Proxy, "proxy host ");
    // Digits are read up to the first other character: 12pt gives 12, and pt gives 0.
    EXPECT_EQ(s.opts.AnswerFontSize, 12);
    EXPECT_EQ(s.opts.DefFontSize, 1);  // 0 clamped to the smallest size
    // The value yes does not count as Y.
    EXPECT_FALSE(s.opts.UseProxy);
    // A key the file does not mention keeps its default.
    EXPECT_EQ(s.opts.LastNumber, 3);
    EXPECT_EQ(s.opts.Login, wxString(L"Иван"));
}

// The page looked at last per issue: newest first, one entry per issue,
// bounded, and what does not read back (a hand-edited file) is skipped.
TEST(Options, TheLastPageLookedAtIsKeptPerIssue) {
    tumtest::TempHome home;
    {
        Store s(home);
        EXPECT_EQ(s.opts.lastShownPage("1-1-1"), -1);
        // Entries are issue:page, parted by blanks. After the first two calls the list is 1-1-4:0
        // 1-1-1:4; setting 1-1-1 to 2 replaces its entry and moves it to the front. The result
        // tells whether the list changed.
        EXPECT_TRUE(s.opts.setLastShownPage("1-1-1", 4));
        EXPECT_TRUE(s.opts.setLastShownPage("1-1-4", 0));
        EXPECT_FALSE(s.opts.setLastShownPage("1-1-4", 0)) << "kept already";
        EXPECT_TRUE(s.opts.setLastShownPage("1-1-1", 2));
        EXPECT_EQ(s.opts.LastPages, "1-1-1:2 1-1-4:0");
        // A blank would split the entry in two when read back, and an empty name has nothing to be
        // found by.
        for (const wxString& bad : {wxString(), wxString("a b"), wxString("a:b")})
            EXPECT_FALSE(s.opts.setLastShownPage(bad, 1)) << bad;
        EXPECT_FALSE(s.opts.setLastShownPage("1-1-2", -1));
        // 255 is already out of range, as are negative pages.
        EXPECT_FALSE(s.opts.setLastShownPage("1-1-2", 255));
        ASSERT_TRUE(s.opts.save());
    }
    {
        Store s(home);
        EXPECT_EQ(s.opts.lastShownPage("1-1-1"), 2);
        EXPECT_EQ(s.opts.lastShownPage("1-1-4"), 0);
        // The issue must match in full; the start of a kept one is not enough.
        EXPECT_EQ(s.opts.lastShownPage("1-1"), -1);
        // Entries that do not read are passed over, and dropped at the next change.
        s.opts.LastPages = "x:1:3 :5 2-2-2: 3-3-3:abc 4-4-4:999 5-5-5:-1 6-6-6:7";
        // The entry is split at its last colon, so x:1:3 is page 3 of issue x:1.
        EXPECT_EQ(s.opts.lastShownPage("x:1"), 3);
        for (const char* issue : {"", "2-2-2", "3-3-3", "4-4-4", "5-5-5"})
            EXPECT_EQ(s.opts.lastShownPage(issue), -1) << issue;
        EXPECT_EQ(s.opts.lastShownPage("6-6-6"), 7);
        // The change rewrites the list from the entries that could be read, so the five broken
        // ones vanish and the two good ones keep their order behind the new one.
        EXPECT_TRUE(s.opts.setLastShownPage("1-1-1", 1));
        EXPECT_EQ(s.opts.LastPages, "1-1-1:1 x:1:3 6-6-6:7");
        // At most kMaxLastPages issues: the oldest go.
        for (size_t i = 0; i < tumOptions::kMaxLastPages + 5; ++i)
            s.opts.setLastShownPage(wxString::Format("9-9-%zu", i), 3);
        // The loop added numbers 0 to kMaxLastPages + 4, five more than fit. That pushes out all
        // earlier issues and numbers 0 to 4, so 5 is the oldest one left.
        EXPECT_EQ(s.opts.lastShownPage("1-1-1"), -1);
        EXPECT_EQ(s.opts.lastShownPage(wxString::Format("9-9-%zu", tumOptions::kMaxLastPages + 4)), 3);
        EXPECT_EQ(s.opts.lastShownPage("9-9-5"), 3);
        EXPECT_EQ(s.opts.lastShownPage("9-9-4"), -1);
    }
}

TEST(Options, LegacyCodePageIsAccepted) {
    tumtest::TempHome home;
    // These bytes are not valid UTF-8, which is what makes the reader fall back to the older code
    // page.
    writeIni(home, "Login = \xC8\xE2\xE0\xED\r\n");  // Иван in Windows-1251
    Store s(home);
    EXPECT_EQ(s.opts.Login, wxString(L"Иван"));
}

TEST(Options, NumbersAreClamped) {
    struct Case {
        const char* line;
        // A pointer to member lets one loop check different fields. The first case is too large
        // even for a 64-bit long, so it has to stop at the limit instead of wrapping round. The
        // lowest number is written as a subtraction because its positive half does not fit in 32
        // bits.
        long tumOptions::*field;
        long expected;
    } cases[] = {
        {"AnswerFontSize = 99999999999999999999", &tumOptions::AnswerFontSize, 200},
        {"DefFontSize = -5", &tumOptions::DefFontSize, 1},
        {"AnswerFontBold = 5000", &tumOptions::AnswerFontBold, 1000},
        {"SkScale = 0", &tumOptions::SkScale, 1},
        {"RusScale = -3", &tumOptions::RusScale, 1},
        // A scale past what fits in the window took seconds and gigabytes.
        {"SkScale = 50000", &tumOptions::SkScale, 400},
        {"SkScale = 1000", &tumOptions::SkScale, 400},
        {"SkScale = 400", &tumOptions::SkScale, 400},
        {"RusScale = 1000", &tumOptions::RusScale, 16},
        {"LastNumber = 99999999999", &tumOptions::LastNumber, 2147483647L},
        {"LastNumber = -99999999999", &tumOptions::LastNumber, -2147483647L - 1},
        {"LastNumber = +345abc", &tumOptions::LastNumber, 345},
    };
    for (const Case& c : cases) {
        // A fresh home for each case keeps the file of the previous one out of the way.
        tumtest::TempHome home;
        writeIni(home, std::string(c.line) + "\r\n");
        Store s(home);
        EXPECT_EQ(s.opts.*(c.field), c.expected) << c.line;
    }
}

TEST(Options, PasswordsAreStoredProtected) {
    tumtest::TempHome home;
    {
        Store s(home);
        s.opts.Pass = L"секрет";
        s.opts.ProxyPassword = "p@ss";
        ASSERT_TRUE(s.opts.save());
    }
    std::string text = readAll(iniOf(home));
    EXPECT_EQ(text.find("p@ss"), std::string::npos);
    // The search uses the UTF-8 bytes, since a comparison with wide characters would find nothing
    // in the file.
    EXPECT_EQ(text.find(wxString(L"секрет").utf8_str().data()), std::string::npos);
    // The prefix marks a sealed value and tells it apart from clear text when loading.
    EXPECT_NE(text.find("Pass = tumsec1:"), std::string::npos);
    EXPECT_NE(text.find("ProxyPassword = tumsec1:"), std::string::npos);

    Store again(home);
    EXPECT_EQ(again.opts.Pass, wxString(L"секрет"));
    EXPECT_EQ(again.opts.ProxyPassword, "p@ss");
    // An unchanged password keeps its token: saving twice writes the same file.
    ASSERT_TRUE(again.opts.save());
    EXPECT_EQ(readAll(iniOf(home)), text);
}

TEST(Options, ClearPasswordIsReprotectedAtNextSave) {
    tumtest::TempHome home;
    // A value without the tumsec1: prefix is taken as the password itself, so it is usable at once
    // and sealed by the next save.
    writeIni(home, "Pass = old clear\r\n");
    Store s(home);
    EXPECT_EQ(s.opts.Pass, "old clear");
    ASSERT_TRUE(s.opts.save());
    std::string text = readAll(iniOf(home));
    EXPECT_EQ(text.find("old clear"), std::string::npos);
    Store again(home);
    EXPECT_EQ(again.opts.Pass, "old clear");
}

TEST(Options, PasswordIsNeverWrittenInClearWhenProtectionFails) {
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    // The config folder cannot be made: a file stands where it should be.
    writeAll(home.path() + "/config", "not a folder");
    Store s(home);
    s.opts.Pass = "hunter2";
    // The return value is left open here; what counts is the file. The second save shows that the
    // message is not repeated.
    s.opts.save();
    s.opts.save();
    std::string text = readAll(iniOf(home));
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    // An empty value is written in place of the password that could not be sealed.
    EXPECT_NE(text.find("Pass = \r\n"), std::string::npos);
    EXPECT_LE(prompt.told.size(), 1u);  // told once per run at most
}

TEST(Options, InjectedLineBreakCannotAddALine) {
    tumtest::TempHome home;
    {
        Store s(home);
        // Written as it stands, this value would end its line early and the rest would be read as
        // an option at the next start. Each control character becomes one blank, so the line break
        // turns into two.
        s.opts.LastCheckedNews = "01.02.2015\r\nUseProxy = Y";
        s.opts.Proxy = "a\nb\tc";
        ASSERT_TRUE(s.opts.save());
    }
    Store again(home);
    EXPECT_FALSE(again.opts.UseProxy);
    EXPECT_EQ(again.opts.LastCheckedNews, "01.02.2015  UseProxy = Y");
    EXPECT_EQ(again.opts.Proxy, "a b c");
}

TEST(Options, ReadOnlyFileIsLeftUntouched) {
    tumtest::TempHome home;
    writeIni(home, "Login = me\r\n");
    ::chmod(tum::nativePath(iniOf(home)).c_str(), 0444);
    Store s(home);
    s.opts.Login = "other";
    // Replacing a file by renaming needs write permission on the folder alone, so the mode of the
    // file itself has to make save refuse.
    EXPECT_FALSE(s.opts.save());
    EXPECT_EQ(readAll(iniOf(home)), "Login = me\r\n");
}

TEST(Options, GlobalStoreSavesAtEnd) {
    tumtest::TempHome home;
    // The global store is created on demand, so the home has to be in place before this call.
    options().LastNumber = 345;
    destroyOptions();
    EXPECT_NE(readAll(iniOf(home)).find("LastNumber = 345\r\n"), std::string::npos);
    // destroyOptions dropped the store, so this call builds a new one and the number comes from
    // the file. The last call then drops that one while its home still exists.
    EXPECT_EQ(options().LastNumber, 345);
    destroyOptions();
}

TEST(Options, AFileThatCannotBeReadIsKeptAndToldOnce) {
    // Lines of a file a few bytes over the cap, the same lines as an editor
    // of another system saves them (UTF-16 without a mark), and junk.
    std::string big;
    while (big.size() <= (size_t(1) << 20)) big += "Login = me\r\nPass = tumsec1:abc\r\n";
    std::string utf16;
    // A zero byte after each ASCII character gives UTF-16 with the low byte first.
    for (char c : std::string("Login = me\r\nYearFolding = N\r\n")) utf16 += std::string(1, c) + '\0';
    const std::string junk("\x01\x02\xFF\xFDzz\x80", 7);
    for (const std::string* bytes : std::vector<const std::string*>{&big, &utf16, &junk}) {
        tumtest::TempHome home;
        tumtest::RecordingPrompt prompt;
        writeIni(home, *bytes);
        {
            Store s(home);
            // Two of the three files do contain a login, but nothing may be taken from a file that
            // is refused.
            EXPECT_EQ(s.opts.Login, "");
            EXPECT_TRUE(s.opts.keepsFile());
            // Even with a changed option save must refuse, as writing would replace contents the
            // program could not read.
            s.opts.LastNumber = 99;
            EXPECT_FALSE(s.opts.save());
        }
        // Compared inside EXPECT_TRUE so that a failure prints the size and not a megabyte of
        // text.
        EXPECT_TRUE(readAll(iniOf(home)) == *bytes) << bytes->size();
        // Loading and the refused save together give one message.
        ASSERT_EQ(prompt.told.size(), 1u) << bytes->size();
        EXPECT_NE(prompt.told[0].text.Find(iniOf(home)), wxNOT_FOUND);
    }
}

TEST(Options, AnOptionsFileThatIsNotARegularFileIsNeitherReadNorReplaced) {
    for (bool pipe : {true, false}) {
        tumtest::TempHome home;
        tumtest::RecordingPrompt prompt;
        tum::ensureDataDir();
        const std::string path = tum::nativePath(iniOf(home));
        // A named pipe with no writer: reading it must not wait (the test's
        // time-out would end it).
        ASSERT_EQ(pipe ? ::mkfifo(path.c_str(), 0600) : ::mkdir(path.c_str(), 0700), 0);
        {
            Store s(home);
            EXPECT_TRUE(s.opts.keepsFile());
            EXPECT_FALSE(s.opts.save());
        }
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The type is unchanged, so save did not put a regular file in its place.
        EXPECT_TRUE(pipe ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
        EXPECT_EQ(prompt.told.size(), 1u);
    }
}

TEST(Options, AFileSavedAsUtf16WithItsMarkIsRead) {
    tumtest::TempHome home;
    // These two bytes are the mark for low byte first. The same lines without it are refused in
    // the test of unreadable files.
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("Login = me\r\nYearFolding = N\r\n")) utf16 += std::string(1, c) + '\0';
    writeIni(home, utf16);
    Store s(home);
    EXPECT_FALSE(s.opts.keepsFile());
    EXPECT_EQ(s.opts.Login, "me");
    EXPECT_FALSE(s.opts.YearFolding);
}

TEST(Options, ASealedPasswordThatDoesNotOpenIsEmptyAndToldOnce) {
    tumtest::TempHome home;
    {
        Store s(home);
        s.opts.Pass = "hunter2";
        s.opts.ProxyPassword = "p@ss";
        ASSERT_TRUE(s.opts.save());
    }
    const std::string saved = readAll(iniOf(home));
    // The key is lost: a new one is made, which does not open the tokens.
    ::unlink(tum::nativePath(home.configDir() + "/secret.key").c_str());
    // The old key may still be held in memory and would open the tokens, so it is forgotten as at
    // a new start. The notices are reset as well, or an earlier test could have used up the
    // message expected here.
    tum::secret::resetCache();
    roOptionsItem_Secret::resetNotices();
    tumtest::RecordingPrompt prompt;
    {
        Store s(home);
        EXPECT_EQ(s.opts.Pass, "");
        EXPECT_EQ(s.opts.ProxyPassword, "");
        // Two passwords fail to open, yet the user is told once.
        ASSERT_EQ(prompt.told.size(), 1u);
        EXPECT_NE(prompt.told[0].text.Find(L"профил"), wxNOT_FOUND);
        // Nothing entered: the tokens stay as they were.
        ASSERT_TRUE(s.opts.save());
        // An empty field whose token did not open is written back as that token, so the password
        // is not lost should the old key return.
        EXPECT_EQ(readAll(iniOf(home)), saved);
        // A password entered anew is sealed with the new key.
        s.opts.Pass = "new";
        ASSERT_TRUE(s.opts.save());
    }
    Store again(home);
    EXPECT_EQ(again.opts.Pass, "new");
    // Another load in the same run adds no message. The reset after it keeps this state from later
    // tests.
    EXPECT_EQ(prompt.told.size(), 1u);
    roOptionsItem_Secret::resetNotices();
}

TEST(Options, AKeyThatCannotBeReadLeavesTheSealedPasswordAsItWasAndIsNamed) {
    struct Case {
        // Besides labelling failures, the name picks out the last case in two comparisons below,
        // so renaming that case means changing all three places.
        const char* name;
        // Gets the path of the key just after it was removed, and puts something unusable there.
        std::function<void(const std::string& key)> damage;
        const wchar_t* what;  // in the message
    };
    const Case cases[] = {
        {"too short", [](const std::string& k) { writeAll(k, "0123456789"); }, L"размер 10 байт"},
        {"too long", [](const std::string& k) { writeAll(k, std::string(64, 'k')); }, L"размер 64 байт"},
        {"a folder", [](const std::string& k) { ::mkdir(k.c_str(), 0700); }, L"папка"},
        {"a link to /dev/null", [](const std::string& k) { ASSERT_EQ(::symlink("/dev/null", k.c_str()), 0); },
         L"ссылка на /dev/null"},
        {"a link to nothing", [](const std::string& k) { ASSERT_EQ(::symlink("gone", k.c_str()), 0); },
         L"ссылка на файл, которого нет"},
        {"its folder cannot be made",
         [](const std::string& k) {
             // Cuts the path at its last slash, then swaps that folder for a file of the same
             // name, so nothing can exist at the key's path.
             const std::string dir = k.substr(0, k.rfind('/'));
             tumtest::removeTree(wxString::FromUTF8(dir));
             writeAll(wxString::FromUTF8(dir), "a file");
         },
         L"уже есть файл"},
    };
    for (const Case& c : cases) {
        tumtest::TempHome home;
        {
            Store s(home);
            s.opts.Pass = "hunter2";
            ASSERT_TRUE(s.opts.save());
        }
        const std::string saved = readAll(iniOf(home));
        // Without a sealed password in the file, the later comparisons with the saved text would
        // prove nothing.
        ASSERT_NE(saved.find("Pass = tumsec1:"), std::string::npos);
        const wxString keyFile = home.configDir() + "/secret.key";
        const std::string key = tum::nativePath(keyFile);
        ::unlink(key.c_str());
        c.damage(key);
        // Zeroed because lstat fills nothing in when it fails. In the last case both structures
        // stay zero and the type comparison at the end still holds.
        struct stat damaged {};
        // lstat looks at the link itself, so a link to nothing counts as present.
        ASSERT_EQ(::lstat(key.c_str(), &damaged) == 0, std::string(c.name) != "its folder cannot be made");
        const std::string damagedBytes = readAll(keyFile);
        tum::secret::resetCache();
        roOptionsItem_Secret::resetNotices();
        tumtest::RecordingPrompt prompt;
        {
            Store s(home);
            EXPECT_EQ(s.opts.Pass, "") << c.name;
            ASSERT_EQ(prompt.told.size(), 1u) << c.name;
            // The message has to name both the key file and what is wrong with it.
            EXPECT_NE(prompt.told[0].text.Find(keyFile), wxNOT_FOUND) << c.name << ": " << prompt.told[0].text;
            EXPECT_NE(prompt.told[0].text.Find(c.what), wxNOT_FOUND) << c.name << ": " << prompt.told[0].text;
            ASSERT_TRUE(s.opts.save());
            EXPECT_EQ(readAll(iniOf(home)), saved) << c.name;
            // A password entered anew cannot be sealed: the old one stays.
            s.opts.Pass = "new";
            // save still succeeds, since the other options can be written; the password line keeps
            // its old token and a second message says why.
            ASSERT_TRUE(s.opts.save());
            EXPECT_EQ(readAll(iniOf(home)), saved) << c.name;
            ASSERT_EQ(prompt.told.size(), 2u) << c.name;
            EXPECT_NE(prompt.told[1].text.Find(keyFile), wxNOT_FOUND) << c.name << ": " << prompt.told[1].text;
            EXPECT_NE(prompt.told[1].text.Find(c.what), wxNOT_FOUND) << c.name << ": " << prompt.told[1].text;
        }
        // No new key in its place: whatever stands there is left as it was.
        struct stat after {};
        EXPECT_EQ(::lstat(key.c_str(), &after) == 0, std::string(c.name) != "its folder cannot be made");
        // The type bits are compared apart from the contents, so a link or folder replaced by a
        // regular file would show.
        EXPECT_EQ(after.st_mode & S_IFMT, damaged.st_mode & S_IFMT) << c.name;
        EXPECT_EQ(readAll(keyFile), damagedBytes) << c.name;
        roOptionsItem_Secret::resetNotices();
    }
}

TEST(Options, ADataFolderThatCannotBeMadeIsToldWithItsPath) {
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    // A file stands where the folder would go.
    writeAll(home.path() + "/data", "a file");
    tumOptions opts;
    opts.setUp();
    opts.load();
    // setUp and load both need the folder, but the failure is told once between them.
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_TRUE(prompt.told[0].text.StartsWith(L"Не могу создать папку данных программы\n" + home.dataDir() + "\n"));
    EXPECT_NE(prompt.told[0].text.Find(L"уже есть файл"), wxNOT_FOUND);
    // The file in the way belongs to someone else's purpose and must not be removed to make room.
    EXPECT_EQ(readAll(home.path() + "/data"), "a file");
}
