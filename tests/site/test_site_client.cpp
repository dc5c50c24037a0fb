// The site's operations as the chooser calls them, against the demo site:
// the issue list, the account's issues and their download, the news, and
// what every failure leaves behind.
#include "SiteTestSupport.h"

#include "platform/Folders.h"
#include "site/SiteClient.h"
#include "tools/tumi/Tumi.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/stat.h>

using tumtest::DemoSite;
using tumtest::partBytes;
using tumtest::partNames;

namespace {

// Drives SiteClient through whole operations against a local DemoSite and judges them from both
// ends: the requests the site recorded, and what stayed behind in the options, the ini file, the
// data folder and the recorded dialogs. A test shapes the catalogue or picks a fault, starts the
// site, points the client at it with pointAt, and only then calls fetchCatalogue or
// downloadIssues. The options, the prompt and the dialogs are shared by all passes of a loop
// within one test, so the loops reset what an earlier pass may have changed.
const char* const kPriceList = "/auto/price_list.php";
const char* const kCheckBought = "/auto/check_bought.php";
const char* const kNews = "/auto/news.php";
const char* const kDownload = "/auto/download_bought.php";

// Two sections; the second has an issue without a name, one with its own
// "section" and "ext", and two whose numbers are not acceptable.
nlohmann::json catalogue() {
    // Of the five issues three survive reading: "1a" is not a number and the ten-digit n3 is
    // refused as well. The stamp 01.01.1970 equals the one the options start with, so a test that
    // leaves it alone causes no news request.
    return {
        {"lastnews", "01.01.1970"},
        {"news_text", "<html><body>Свежие новости</body></html>"},
        {"accounts",
         {{{"login", "вася"}, {"pass", "пароль"}, {"ever_text", "3:abc:-4::"}, {"bought_text", "12::15"}}}},
        {"sections",
         {{{"title", "Кроссворды"},
           {"path", "/arh/2024/"},
           {"issues",
            {{{"n1", 1}, {"n2", 2}, {"n3", 12}, {"date", "05.01.24"}, {"name", "Кроссворд"}, {"file", "1-2-12.tumi"}},
             {{"n1", 2}, {"n2", 2}, {"n3", 15}, {"date", "12.01.24"}, {"file", "2-2-15.tumi"}}}}},
          {{"title", "Сборники"},
           {"path", "/"},
           {"issues",
            {{{"n1", 0}, {"n2", 1}, {"n3", 3}, {"name", "Сборник"}, {"section", "Чужой"}, {"ext", ".zip"}},
             {{"n1", "1a"}, {"n2", 1}, {"n3", 4}},
             {{"n1", 1}, {"n2", 1}, {"n3", "1234567890"}}}}}}}};
}

// Adds a client and the two results of a refresh to the shared site fixture. Options, dialogs,
// prompt and home come from the base class.
class SiteClientTest : public tumtest::SiteTest {
protected:
    // The base class is constructed first, so options and dialogs exist before the client is bound
    // to them. The client works on these very options: tests change them after this point and it
    // sees the change, and it writes LastNumber back into them.
    SiteClientTest() : client(options, dialogs) {}

    // The site's issue files: 1-2-12 and 2-2-15.
    wxString siteIssues() {
        // The name inside these files differs from the "Старый" one a test gives its local copy,
        // so comparing bytes tells which of the two is on the disk. The folder has to be handed to
        // DemoSite as its third argument to be served.
        const wxString dir = home.path() + "/site-issues";
        tumtest::writeIssue(dir, 1, 2, 12, "Новый");
        tumtest::writeIssue(dir, 2, 2, 15, "Новый");
        return dir;
    }
    IssueRecord record(const char* n1, const char* n2, const char* n3, const char* path) {
        // Fills what a download uses, namely the three numbers and the path; name, date and
        // section keep their defaults.
        IssueRecord r;
        r.n1 = n1;
        r.n2 = n2;
        r.n3 = n3;
        r.path = path;
        r.available = true;
        return r;
    }
    // Files in the data folder whose names end with `suffix`.
    size_t dataFiles(const wxString& suffix) {
        // Hidden files are counted too, so a leftover with a leading dot is not missed. Without
        // wxDIR_DIRS the search stays in the data folder itself and does not descend.
        wxArrayString files;
        wxDir::GetAllFiles(home.dataDir(), &files, "*" + suffix, wxDIR_FILES | wxDIR_HIDDEN);
        return files.size();
    }
    size_t count(const wxString& caption) {
        return size_t(std::count(captions().begin(), captions().end(), caption));
    }

    SiteClient client;
    // A refresh replaces the contents instead of adding to them: two rounds over the same list
    // still leave three entries, and a failed one leaves none.
    std::vector<IssueRecord> issues;
    // Looked up by an issue's third number, so 12 stands for 1-2-12.
    AccountStates states;
};

}  // namespace

TEST_F(SiteClientTest, TheIssueListIsReadByPositionAndTheAccountRaisesStates) {
    DemoSite site(catalogue());
    pointAt(site);
    ASSERT_TRUE(client.fetchCatalogue(issues, states));

    // Must stop the test on a mismatch, because the lines below index the entries.
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].n1, "1");
    EXPECT_EQ(issues[0].n3, "12");
    EXPECT_EQ(issues[0].date, "05.01.24");
    EXPECT_EQ(issues[0].name, L"Кроссворд");
    EXPECT_EQ(issues[0].section, L"Кроссворды");
    EXPECT_EQ(issues[0].path, "/arh/2024/");
    EXPECT_TRUE(issues[0].available);
    EXPECT_FALSE(issues[0].fromFile);
    EXPECT_EQ(issues[1].name, L"Кроссворды");  // no name: the section's title
    EXPECT_EQ(issues[2].name, L"Сборник");
    EXPECT_EQ(issues[2].section, L"Сборники");  // its own section and ext are replaced
    EXPECT_EQ(issues[2].ext, ".tumi");
    // The reference is the path, the three numbers joined by dashes, and the extension: "/" with
    // 0, 1, 3 and ".tumi" gives "/0-1-3.tumi". A first number of zero is therefore valid.
    EXPECT_EQ(issues[2].downloadReference(), "/0-1-3.tumi");

    const auto list = site.requests(kPriceList);
    ASSERT_EQ(list.size(), 1u);
    // Comparing the whole vector fixes the order of the fields and also proves that no other field
    // is sent.
    EXPECT_EQ(partNames(list[0]), (std::vector<std::string>{"ext", "lastnews", "plain"}));
    EXPECT_EQ(partBytes(list[0], "ext"), "tumi");
    EXPECT_EQ(partBytes(list[0], "lastnews"), "01.01.1970");
    EXPECT_EQ(partBytes(list[0], "plain"), "1");
    const auto account = site.requests(kCheckBought);
    ASSERT_EQ(account.size(), 1u);
    EXPECT_EQ(partNames(account[0]), (std::vector<std::string>{"login", "pass", "ext"}));

    // "ever" 3:abc:-4 and "bought" 12::15.
    EXPECT_EQ(states.state(3), AccountStates::HeldBefore);
    // "-4" is dropped rather than read as 4. Pieces that are not numbers do not end the reading
    // either: in "12::15" the empty middle is passed over and 15 still counts.
    EXPECT_EQ(states.state(4), AccountStates::Absent);
    EXPECT_EQ(states.state(12), AccountStates::Available);
    EXPECT_EQ(states.state(15), AccountStates::Available);
    ASSERT_EQ(prompt.asked.size(), 1u);  // answered No: nothing is downloaded
    EXPECT_EQ(prompt.asked[0].text, L"На сайте есть купленные номера. Загрузить их?");
    EXPECT_EQ(prompt.asked[0].caption, L"Сообщение");
    EXPECT_TRUE(site.requests(kDownload).empty());
    EXPECT_TRUE(prompt.told.empty());

    ASSERT_FALSE(dialogs.progresses.empty());
    EXPECT_EQ(dialogs.progresses[0].title, L"Соединение с сайтом");
    // Both messages belong to one progress dialog, which goes from receiving the list to reading
    // it without being reopened.
    EXPECT_EQ(dialogs.progresses[0].messages,
              (std::vector<wxString>{L"Получение списка доступных номеров", L"Чтение списка доступных номеров"}));
}

// Follows the full round: list, account, question, two downloads, then the list and the account
// again. The second round must come to rest by itself, or accepting the question would lead to
// endless refreshes.
TEST_F(SiteClientTest, BoughtIssuesAreDownloadedOnceAndTheListFetchedAgain) {
    DemoSite site(catalogue(), {}, siteIssues());
    pointAt(site);
    // One prepared Yes, for the one question expected. Once no answer is prepared, the prompt says
    // No.
    prompt.answers = {true};
    int rescans = 0, ready = 0;
    ASSERT_TRUE(client.fetchCatalogue(issues, states,
                                      {[&] { ++rescans; }, [&] { ++ready; }}));

    EXPECT_EQ(prompt.asked.size(), 1u);  // the second round offers nothing new
    EXPECT_EQ(rescans, 1);
    EXPECT_EQ(ready, 1);
    // One list before the downloads and one after them.
    EXPECT_EQ(site.requests(kPriceList).size(), 2u);
    const auto downloads = site.requests(kDownload);
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(partNames(downloads[0]), (std::vector<std::string>{"login", "pass", "arh", "fn"}));
    EXPECT_EQ(partBytes(downloads[0], "fn"), "1-2-12.tumi");
    // The "arh" field is the last component of the entry's path, so "/arh/2024/" is sent as
    // "2024".
    EXPECT_EQ(partBytes(downloads[0], "arh"), "2024");
    EXPECT_EQ(partBytes(downloads[1], "fn"), "2-2-15.tumi");
    EXPECT_EQ(tumtest::readAll(home.dataDir() + "/1-2-12.tumi"),
              tumtest::readAll(home.path() + "/site-issues/1-2-12.tumi"));
    EXPECT_TRUE(wxFileExists(home.dataDir() + "/2-2-15.tumi"));
    // The selection follows the first file written, so 15, which arrives later, does not replace
    // 12.
    EXPECT_EQ(options.LastNumber, 12);
    EXPECT_EQ(options.LastIssue, "1-2-12") << "the first one written, by all its numbers";
    EXPECT_EQ(issues.size(), 3u);
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(SiteClientTest, BoughtNumbersTheListDoesNotOfferRaiseNoQuestion) {
    auto config = catalogue();
    // Replaces "12::15" only; "ever_text" still names 3, which the list does offer. The test thus
    // also shows that an issue merely held before raises no question.
    config["accounts"][0]["bought_text"] = "77";
    DemoSite site(config);
    pointAt(site);
    ASSERT_TRUE(client.fetchCatalogue(issues, states));
    EXPECT_EQ(states.state(77), AccountStates::Available);
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_TRUE(site.requests(kDownload).empty());
}

TEST_F(SiteClientTest, DownloadFieldsComeFromTheEntryAndTheFirstWrittenFileIsSelected) {
    DemoSite site(catalogue(), {}, siteIssues());
    pointAt(site);
    // The missing issue comes first on purpose: were the selection taken from the first request
    // instead of the first written file, LastNumber would become 99. The final false leaves out
    // the question.
    const auto result = client.downloadIssues(
        {record("1", "2", "99", "/"),  // not on the site: an empty answer, nothing written
         record("1", "2", "12", "/a/b/"), record("2", "2", "15", "/arh/2024/")},
        false);

    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(prompt.asked.empty());
    ASSERT_EQ(result.written.size(), 2u);
    EXPECT_EQ(result.written[0], home.dataDir() + "/1-2-12.tumi");
    EXPECT_EQ(options.LastNumber, 12);
    EXPECT_FALSE(wxFileExists(home.dataDir() + "/1-2-99.tumi"));
    const auto downloads = site.requests(kDownload);
    ASSERT_EQ(downloads.size(), 3u);
    EXPECT_EQ(partBytes(downloads[0], "fn"), "1-2-99.tumi");
    // A path of "/" has no component to send, so the field is present but empty, while "/a/b/"
    // gives "b".
    EXPECT_EQ(partBytes(downloads[0], "arh"), "");
    EXPECT_EQ(partBytes(downloads[1], "arh"), "b");
    ASSERT_EQ(dialogs.progresses.size(), 1u);
    EXPECT_EQ(dialogs.progresses[0].title, L"Загрузка");
    EXPECT_EQ(dialogs.progresses[0].range, 3);
    // The bar reaches 3 although only two files were written, so an issue that brings nothing
    // still counts as a step.
    EXPECT_EQ(dialogs.progresses[0].value, 3);
}

// No answer is prepared, so the question is declined. Asking requests() without a path covers
// every address, which shows that the refusal comes before any traffic.
TEST_F(SiteClientTest, DecliningTheQuestionDownloadsNothing) {
    DemoSite site(catalogue(), {}, siteIssues());
    pointAt(site);
    const auto result = client.downloadIssues({record("1", "2", "12", "/")}, true);
    EXPECT_FALSE(result.accepted);
    EXPECT_TRUE(site.requests().empty());
}

// Runs one download per case over an existing local copy. Success must replace that copy, and any
// failure must leave it, the selection and the ini file as they were, with exactly one message.
TEST_F(SiteClientTest, OnlyACheckedIssueReplacesTheLocalFile) {
    struct Case {
        const char* fault;  // nullptr: the site behaves
        const wchar_t* caption;
        const wchar_t* says;
    };
    // The captions separate two kinds of failure. With "damaged" and "otherissue" a file arrives
    // but is refused for its content, and the message names it; the last three are reported as
    // connection errors.
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {"damaged", L"Ошибка", L"Файл с сайта повреждён: 1-2-12.tumi"},
        {"otherissue", L"Ошибка", L"Файл с сайта повреждён: 1-2-12.tumi"},
        {"error500", L"Ошибка соединения!", L"HTTP 500"},
        {"huge", L"Ошибка соединения!", L"больше 64 МБ"},
        {"stall", L"Ошибка соединения!", L"время ожидания истекло"},
    };
    const wxString issuesDir = siteIssues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "none");
        std::vector<std::string> args;
        if (c.fault) args = {"--fault", c.fault};
        DemoSite site(catalogue(), args, issuesDir);
        pointAt(site);
        prompt.told.clear();
        // Any value other than 12 will do: success has to change it to 12 and failure has to keep
        // it.
        options.LastNumber = 3;
        // The local copy is an older, read-only file of the same issue.
        const wxString local = tumtest::writeIssue(home.dataDir(), 1, 2, 12, "Старый");
        ::chmod(local.utf8_str(), 0444);
        const std::string before = tumtest::readAll(local);
        const std::string ini = iniBytes();

        const auto result = client.downloadIssues({record("1", "2", "12", "/arh/2024/")}, false);

        EXPECT_TRUE(result.accepted);
        // Checked for success and failure alike: no file ending in ".download" may remain in the
        // data folder.
        EXPECT_EQ(dataFiles(".download"), 0u);
        // This holds for the successful case too, so a download changes LastNumber in memory only
        // and does not save the options itself.
        EXPECT_EQ(iniBytes(), ini);
        if (!c.fault) {
            EXPECT_EQ(result.written.size(), 1u);
            // The new bytes are in place although the local copy had mode 0444, so a read-only
            // file does not hinder the replacement.
            EXPECT_EQ(tumtest::readAll(local), tumtest::readAll(issuesDir + "/1-2-12.tumi"));
            EXPECT_EQ(options.LastNumber, 12);
            EXPECT_TRUE(prompt.told.empty());
        } else {
            EXPECT_TRUE(result.written.empty());
            EXPECT_EQ(tumtest::readAll(local), before);
            EXPECT_EQ(options.LastNumber, 3);
            ASSERT_EQ(prompt.told.size(), 1u);
            EXPECT_EQ(prompt.told[0].caption, c.caption);
            EXPECT_TRUE(prompt.told[0].text.Contains(c.says)) << prompt.told[0].text;
        }
        ::chmod(local.utf8_str(), 0644);
        // Removes the copy so that the next case writes its own old file and does not start from
        // this one's result.
        wxRemoveFile(local);
    }
}

TEST_F(SiteClientTest, AnIssueOfANewerFormatIsKeptForTheReaderToExplain) {
    const wxString dir = home.path() + "/newer-issues";
    tum::makeDirs(dir, 0700);
    // Built directly, not with writeIssue, to set the version. The numbers inside still match the
    // file name, because a file with the numbers of another issue would be refused as damaged.
    const std::string newer = tumi::buildIssueFile(
        {{"version", 0x00020001}, {"n1", 1}, {"n2", 2}, {"n3", 12}, {"date", "05.01.24"},
         {"name", "Новый"}, {"pages", tumi::Json::array()}});
    tumtest::writeAll(dir + "/1-2-12.tumi", newer);
    DemoSite site(catalogue(), {}, dir);
    pointAt(site);

    const auto result = client.downloadIssues({record("1", "2", "12", "/arh/2024/")}, false);

    EXPECT_EQ(result.written.size(), 1u);
    // Stored byte for byte: a version the program does not know is no damage, and no message is
    // shown at this point.
    EXPECT_EQ(tumtest::readAll(home.dataDir() + "/1-2-12.tumi"), newer);
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(SiteClientTest, AChangedNewsStampAsksForTheNewsOnce) {
    // The page must come out the same whichever of the two compressions the site uses for it.
    for (const char* kind : {"zlib", "gzip"}) {
        SCOPED_TRACE(kind);
        auto config = catalogue();
        config["lastnews"] = "15.12.26";
        config["news_compression"] = kind;
        config["accounts"] = nlohmann::json::array();  // no account questions here
        DemoSite site(config);
        pointAt(site);
        // The first pass leaves 15.12.26 here, and the second would then find nothing new and
        // request nothing.
        options.LastCheckedNews = "01.01.1970";
        dialogs.newsShown.clear();
        // While the news are up the new stamp is stored already: a program
        // that ends while showing them does not show them again by itself.
        std::string iniWhileShown;
        // Runs while the news dialog is supposed to be open, so it captures the file as it stands
        // at that moment and not after the refresh.
        dialogs.onNews = [&] { iniWhileShown = iniBytes(); };

        ASSERT_TRUE(client.fetchCatalogue(issues, states));
        // The stamp now equals the stored one, so this refresh must not ask again; the single news
        // request below covers both calls.
        ASSERT_TRUE(client.fetchCatalogue(issues, states));
        // The callback refers to iniWhileShown, which ends with this pass, so it has to be dropped
        // before then.
        dialogs.onNews = nullptr;
        EXPECT_NE(iniWhileShown.find("LastCheckedNews = 15.12.26\r\n"), std::string::npos);

        const auto news = site.requests(kNews);
        ASSERT_EQ(news.size(), 1u);
        EXPECT_EQ(partNames(news[0]), std::vector<std::string>{"from"});
        EXPECT_EQ(partBytes(news[0], "from"), "01.01.1970");  // the old stamp
        EXPECT_EQ(dialogs.newsShown, std::vector<std::string>{"<html><body>Свежие новости</body></html>"});
        EXPECT_EQ(tumtest::readAll(home.dataDir() + "/lastnews.html"), dialogs.newsShown[0]);
        EXPECT_EQ(options.LastCheckedNews, "15.12.26");
        EXPECT_NE(iniBytes().find("LastCheckedNews = 15.12.26\r\n"), std::string::npos);
        EXPECT_TRUE(prompt.told.empty());
    }
}

// Covers a tab in the middle of a stamp and a stamp that is nothing but a tab.
TEST_F(SiteClientTest, AStampWithATabNeverBringsTheNewsBackAgainAndAgain) {
    // The list sends the tab escaped ("&#9;"), so it reaches the program as
    // a tab. The options file would keep it as a space, so such a stamp
    // would never equal the stored one: it is no stamp, and no refresh
    // asks for the news because of it.
    for (const char* stamp : {"15.12.26\t=1", "\t"}) {
        SCOPED_TRACE(stamp);
        auto config = catalogue();
        config["lastnews"] = stamp;
        config["accounts"] = nlohmann::json::array();
        DemoSite site(config);
        pointAt(site);
        options.LastCheckedNews = "01.01.1970";
        dialogs.newsShown.clear();

        // Repeated because the trouble would be in the repetition: a stamp that never matches the
        // stored one would cause a news request in each of the three rounds.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(client.fetchCatalogue(issues, states));

        EXPECT_EQ(site.requests(kPriceList).size(), 3u);
        EXPECT_EQ(site.requests(kNews).size(), 0u);
        EXPECT_TRUE(dialogs.newsShown.empty());
        EXPECT_EQ(options.LastCheckedNews, "01.01.1970");
    }
}

TEST_F(SiteClientTest, NewsThatCannotBeHadLeaveTheStampAndThePage) {
    struct Case {
        const char* fault;
        const wchar_t* caption;  // nullptr: nothing is said
        bool asked;              // whether the news were requested at all
    };
    // Only "bomb" and "newsbreak" pass without a message. In the last case the stamp itself is
    // refused, so the news are never requested.
    const Case cases[] = {
        {"bomb", nullptr, true},
        {"error500", L"Ошибка соединения!", true},
        {"huge", L"Ошибка соединения!", true},
        {"stall", L"Ошибка соединения!", true},
        {"newsbreak", nullptr, false},  // a stamp with a line break is no stamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto config = catalogue();
        config["lastnews"] = "15.12.26";
        config["accounts"] = nlohmann::json::array();
        // The part after "@" limits the fault to one address, as in "bomb@/auto/news.php", so the
        // list itself arrives intact. "newsbreak" concerns the list and is passed without an
        // address.
        DemoSite site(config, {"--fault", std::string(c.fault) + (c.asked ? std::string("@") + kNews : "")});
        pointAt(site);
        prompt.told.clear();
        tumtest::writeAll(home.dataDir() + "/lastnews.html", "старые новости");
        const std::string ini = iniBytes();

        // Still true: the list was read, and missing news do not make the refresh a failure.
        EXPECT_TRUE(client.fetchCatalogue(issues, states));

        EXPECT_EQ(site.requests(kNews).size(), c.asked ? 1u : 0u);
        EXPECT_TRUE(dialogs.newsShown.empty());
        EXPECT_EQ(tumtest::readAll(home.dataDir() + "/lastnews.html"), "старые новости");
        EXPECT_EQ(options.LastCheckedNews, "01.01.1970");
        EXPECT_EQ(iniBytes(), ini);
        // Only the old page is left, with no partly written one beside it.
        EXPECT_EQ(dataFiles(".html"), 1u);
        if (c.caption) {
            ASSERT_EQ(prompt.told.size(), 1u);
            EXPECT_EQ(prompt.told[0].caption, c.caption);
        } else {
            EXPECT_TRUE(prompt.told.empty());
        }
    }
}

TEST_F(SiteClientTest, AnEmptyNewsAnswerCountsAsHavingTheNews) {
    auto config = catalogue();
    config["lastnews"] = "15.12.26";
    config["news_text"] = "";
    config["accounts"] = nlohmann::json::array();
    DemoSite site(config);
    pointAt(site);
    ASSERT_TRUE(client.fetchCatalogue(issues, states));
    EXPECT_EQ(site.requests(kNews).size(), 1u);
    EXPECT_TRUE(dialogs.newsShown.empty());
    // The stamp moves on although nothing was shown or received, so the next refresh will not ask
    // for the same empty news again.
    EXPECT_EQ(options.LastCheckedNews, "15.12.26");
}

TEST_F(SiteClientTest, WithoutTheListTheRefreshEndsAfterOneExplanation) {
    struct Case {
        const char* fault;  // nullptr: nothing listens
        const wchar_t* first;
    };
    const Case cases[] = {
        {nullptr, L"Ошибка соединения!"},       {"stall", L"Ошибка соединения!"},
        {"huge", L"Ошибка соединения!"},        {"bomb", L"Ошибка соединения!"},
        {"badxml", L"Невозможно разобрать ответ!"}, {"error500", L"Ошибка соединения!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault ? c.fault : "unreachable");
        // Held by pointer because the first case has no site at all. It is released at the end of
        // each pass, so every fault gets a site of its own.
        std::unique_ptr<DemoSite> site;
        if (c.fault) {
            site = std::make_unique<DemoSite>(catalogue(), std::vector<std::string>{"--fault", c.fault});
            pointAt(*site);
        } else {
            pointAt("http://127.0.0.1:" + std::to_string(tumtest::closedPort()));
        }
        prompt.told.clear();
        // A stale entry put there in advance, to show that a failed refresh empties the list and
        // does not leave old issues to choose from.
        issues = {record("9", "9", "9", "/")};
        const std::string ini = iniBytes();

        EXPECT_FALSE(client.fetchCatalogue(issues, states));

        // The first message names the particular cause and the second is the same for all cases.
        // Comparing the whole vector rules out a third.
        EXPECT_EQ(captions(), (std::vector<wxString>{c.first, L"Ошибка"}));
        EXPECT_EQ(prompt.told.back().text, L"Не могу соединиться с сайтом!");
        EXPECT_TRUE(issues.empty());
        EXPECT_EQ(iniBytes(), ini);
        if (site) {
            EXPECT_TRUE(site->requests(kCheckBought).empty());
        }
    }
}

TEST_F(SiteClientTest, AnEmptyProfileIsAskedForBeforeTheRefresh) {
    DemoSite site(catalogue());
    pointAt(site);
    // One empty field is enough to call for the profile; the second half does the same with the
    // password.
    options.Login.clear();
    // Plays the user: it fills in the options when the profile dialog would be shown, and the same
    // refresh goes on with these values.
    dialogs.onProfile = [](roOptions& o) {
        o.Login = L"вася";
        o.Pass = L"пароль";
    };
    ASSERT_TRUE(client.fetchCatalogue(issues, states));

    EXPECT_EQ(dialogs.profiles, 1);
    ASSERT_FALSE(prompt.told.empty());
    EXPECT_EQ(prompt.told[0].caption, L"Пустой профиль");
    EXPECT_EQ(prompt.told[0].text,
              L"У вас не заполнены данные авторизации. Укажите логин и пароль, под которыми вы "
              L"зарегистрированы на сайте.\nДанные всегда можно изменить, нажав \"Профиль\" в окне "
              L"выбора номера");
    const auto account = site.requests(kCheckBought);
    ASSERT_EQ(account.size(), 1u);
    // The login travels in windows-1251, one byte for each letter, not in UTF-8.
    EXPECT_EQ(partBytes(account[0], "login"), "\xE2\xE0\xF1\xFF");  // what the dialog set

    // A profile left empty: the list still comes, the account is not asked.
    dialogs.onProfile = nullptr;
    options.Pass.clear();
    ASSERT_TRUE(client.fetchCatalogue(issues, states));
    EXPECT_EQ(site.requests(kPriceList).size(), 2u);
    EXPECT_EQ(site.requests(kCheckBought).size(), 1u);
}

TEST_F(SiteClientTest, CancellingTheListEndsTheRefreshSilently) {
    DemoSite site(catalogue(), {"--fault", "stall"});
    pointAt(site);
    CurlPost::setTimeouts({5, 600});  // only the cancel can end it
    dialogs.cancelAfterPulses = 0;
    EXPECT_FALSE(client.fetchCatalogue(issues, states));
    // The same stall that ends by a timeout produces two messages; a cancel by the user gives the
    // same false result but says nothing.
    EXPECT_TRUE(prompt.told.empty());
    EXPECT_TRUE(site.requests(kCheckBought).empty());
}
