// Site requests on the wire, against the demo site on loopback: parts and
// their bytes, proxies, and how failures reach the user.
#include "SiteTestSupport.h"

#include "site/SiteRequest.h"

#include <wx/xml/xml.h>

using tumtest::DemoSite;
using tumtest::partBytes;
using tumtest::partNames;
using tumtest::ScopedEnv;

namespace {

// One section holding one issue, numbered 1-2-3, is enough for an answer with a list in it. The
// proxy login and password are the same ones the proxy test puts into its options, so change both
// places together.
nlohmann::json smallSite() {
    return {{"lastnews", "01.01.1970"},
            {"proxy", {{"user", "dom:user"}, {"password", "p@ss:w"}}},
            {"sections",
             {{{"title", "Раздел"}, {"path", "/"}, {"issues", {{{"n1", 1}, {"n2", 2}, {"n3", 3}}}}}}}};
}

// Adds nothing to the shared fixture except a suite name. The options, prompt, home and dialogs
// that the tests use come from the base class, so the tests set only what differs for them.
class SiteRequestTest : public tumtest::SiteTest {};

}  // namespace

// Sends one request with awkward text and checks the raw bytes the server received, so that the
// encoding and the order of the parts are tested on the wire and not in the options object.
TEST_F(SiteRequestTest, PartsGoLoginAndPassFirstThenByNameInWindows1251) {
    DemoSite site(smallSite());
    pointAt(site);
    options.Login = L" Вася ";  // blanks around a login are the user's
    options.Pass = L"па:роль☃";  // ☃ has no Windows-1251 byte
    const wxString attachment = home.path() + "/part.bin";
    tumtest::writeAll(attachment, "file-bytes");

    options.beginRequest("/auto/price_list.php");
    // The fields are added as plain, lastnews, ext, while the server is expected to see ext,
    // lastnews, plain. The order of the calls must therefore not show in the request.
    options.addRequestField("plain", "1");
    options.addRequestField("lastnews", L"Ёлка №5 ☃");
    options.addRequestField("ext", "tumi");
    options.addRequestField("ext", "other");  // the first value of a name wins
    options.addRequestFile("upload", attachment);
    const SiteAnswer answer = requestText(options, true);

    EXPECT_TRUE(answer.ok());
    EXPECT_NE(answer.body.find("<pricelist"), std::string::npos);
    EXPECT_TRUE(prompt.told.empty());
    const auto requests = site.requests();
    // An assertion and not an expectation, because the next line indexes the first request.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r["path"], "/auto/price_list.php");
    EXPECT_EQ(partNames(r),
              (std::vector<std::string>{"login", "pass", "ext", "lastnews", "plain", "upload"}));
    // Both blanks survive around the four letters: В is C2, а is E0, с is F1 and я is FF.
    EXPECT_EQ(partBytes(r, "login"), " \xC2\xE0\xF1\xFF ");
    // The colon passes through unchanged, and the snowman, which has no byte in the code page,
    // arrives as a question mark.
    EXPECT_EQ(partBytes(r, "pass"), "\xEF\xE0:\xF0\xEE\xEB\xFC?");
    // Ё becomes A8 and № becomes B9. The literal is split after B9 because a hexadecimal escape
    // takes all the hex digits that follow it, so the digit 5 would otherwise become part of the
    // escape.
    EXPECT_EQ(partBytes(r, "lastnews"), "\xA8\xEB\xEA\xE0 \xB9" "5 ?");
    EXPECT_EQ(partBytes(r, "ext"), "tumi");
    EXPECT_EQ(partBytes(r, "upload"), "file-bytes");
    // Searching backwards from position 0 can match only at the start. The whole header can't be
    // compared, since a boundary chosen for the request follows the type.
    EXPECT_TRUE(r["content_type"].get<std::string>().rfind("multipart/form-data", 0) == 0);
    // The sent request leaves nothing behind for the next one.
    EXPECT_TRUE(options.pendingRequest().fields.empty());
    // A file left pending here would be uploaded again with the next request.
    EXPECT_TRUE(options.pendingRequest().files.empty());
}

// Every proxy named here points at a port where nothing listens, so the request can succeed only
// by going straight to the site.
TEST_F(SiteRequestTest, ProxyOffUsesNoProxyEvenWhenTheEnvironmentNamesOne) {
    DemoSite site(smallSite());
    pointAt(site);
    const std::string dead = "http://127.0.0.1:" + std::to_string(tumtest::closedPort());
    // Both spellings are set because libcurl reads http_proxy in lower case only but accepts
    // either case for the others. The no_proxy pair is there so that an exemption for loopback
    // inherited from the machine can't make the test pass by itself.
    ScopedEnv a("http_proxy", dead.c_str()), b("HTTP_PROXY", dead.c_str()),
        c("all_proxy", dead.c_str()), d("ALL_PROXY", dead.c_str()), e("no_proxy", nullptr),
        f("NO_PROXY", nullptr);
    // The address and port below are filled in on purpose: the switch must win over stored proxy
    // settings, not just over empty ones.
    options.UseProxy = false;
    options.Proxy = "127.0.0.1";
    options.ProxyPort = wxString::Format("%d", tumtest::closedPort());

    options.beginRequest("/auto/price_list.php");
    EXPECT_TRUE(requestText(options, false).ok());
    EXPECT_TRUE(prompt.told.empty());
    ASSERT_EQ(site.requests().size(), 1u);
    // A successful answer alone would not tell how the request travelled, so the server's own
    // record is asked.
    EXPECT_FALSE(site.requests()[0]["proxied"].get<bool>());
}

TEST_F(SiteRequestTest, ProxyGetsItsCredentialsWithAColonInTheLogin) {
    // The demo site is the proxy here; the site's own host never resolves.
    DemoSite proxy(smallSite(), {"--proxy-auth", "digest"});
    // The .invalid domain is reserved and has no addresses, so a client that bypassed the proxy or
    // looked the host up itself would fail.
    pointAt("http://site.invalid");
    options.UseProxy = true;
    options.Proxy = "127.0.0.1";
    options.ProxyPort = wxString::Format("%d", proxy.port());
    // Joined into one "login:password" string, this would be split at the first colon, giving the
    // user "dom" and the password "user:p@ss:w". The two must reach the library separately.
    options.ProxyLogin = "dom:user";
    options.ProxyPassword = "p@ss:w";

    options.beginRequest("/auto/price_list.php");
    EXPECT_TRUE(requestText(options, false).ok());
    EXPECT_TRUE(prompt.told.empty());
    const auto requests = proxy.requests();
    ASSERT_FALSE(requests.empty());
    // Digest needs a challenge from the proxy before credentials can be computed, so an earlier
    // unauthenticated attempt may be on record. The last request is the one that got through.
    const auto& r = requests.back();
    EXPECT_TRUE(r["proxied"].get<bool>());
    EXPECT_EQ(r["path"], "/auto/price_list.php");
    EXPECT_EQ(r["proxy"]["digest_user"], "dom:user");
    // The user name travels in clear in a digest header, but the password does not. This flag is
    // what shows that the password was right too.
    EXPECT_TRUE(r["proxy"]["digest_ok"].get<bool>());
}

TEST_F(SiteRequestTest, AProxyPortOutsideTheRangeIsAConnectionErrorWithoutSecrets) {
    DemoSite site(smallSite());
    pointAt(site);
    options.UseProxy = true;
    options.Proxy = "127.0.0.1";
    options.ProxyLogin = "secret-login";
    options.ProxyPassword = "secret-password";
    // 0 and 65536 lie just outside the valid range of 1 to 65535. The others are a number far too
    // long, a negative one, digits with a letter after them and digits with a blank between them,
    // so a parser that stops at the first odd character would wrongly accept 80 or 3.
    for (const char* port : {"0", "65536", "99999999", "-5", "80a", "3 128"}) {
        SCOPED_TRACE(port);
        // The prompt keeps recording across the loop, so without clearing it the count of one
        // below would fail from the second port on.
        prompt.told.clear();
        options.ProxyPort = port;
        options.beginRequest("/auto/price_list.php");
        const SiteAnswer answer = requestText(options, true);
        EXPECT_EQ(answer.status, TransferStatus::Failed);
        EXPECT_TRUE(answer.body.empty());
        ASSERT_EQ(prompt.told.size(), 1u);
        EXPECT_EQ(prompt.told[0].caption, L"Ошибка соединения!");
        // The login and the password both begin with this word, so one search covers them both.
        EXPECT_FALSE(prompt.told[0].text.Contains("secret"));
        EXPECT_FALSE(prompt.told[0].text.Contains(L"пароль"));
    }
    // A bad port must not make the program fall back to a direct connection, which would have
    // succeeded here.
    EXPECT_TRUE(site.requests().empty());
}

// The refusal must be reported once, by the transfer. A second box complaining that the empty
// answer is not XML would break the count.
TEST_F(SiteRequestTest, AnUnreachableSiteGivesExactlyOneConnectionBox) {
    pointAt("http://127.0.0.1:" + std::to_string(tumtest::closedPort()));
    options.beginRequest("/auto/price_list.php");
    wxXmlDocument doc;
    EXPECT_EQ(requestXml(options, false, doc), TransferStatus::Failed);
    // The caller's document stays without a root, which is how later code can tell that there is
    // nothing to read.
    EXPECT_EQ(doc.GetRoot(), nullptr);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка соединения!");
    EXPECT_TRUE(prompt.told[0].text.StartsWith(L"Сайт отказал в соединении")) << prompt.told[0].text;
}

// Each case causes a different kind of failure and checks two things: the message opens with the
// program's own Russian sentence, and the library's English text appears only on a marked line.
TEST_F(SiteRequestTest, AFailureIsToldInRussianWithTheLibrarysTextOnlyAsDetails) {
    struct Case {
        const char* fault;  // nullptr: nothing listens at the site's port
        const wchar_t* sentence;
        const char* libraryText;
    };
    for (const Case& c : {Case{nullptr, L"Сайт отказал в соединении", "Couldn't connect"},
                          Case{"reset", L"Соединение с сайтом прервалось", "Connection reset"},
                          Case{"http09", L"Сайт ответил не по протоколу HTTP", "HTTP/0.9"},
                          Case{"stall", L"Сайт не ответил вовремя", "too slow"}}) {
        SCOPED_TRACE(c.fault ? c.fault : "closed port");
        // Held by pointer because the closed port case has no server at all, and declared out here
        // so that the server lives until the request has finished.
        std::unique_ptr<DemoSite> site;
        if (c.fault) {
            site = std::make_unique<DemoSite>(smallSite(), std::vector<std::string>{"--fault", c.fault});
            pointAt(*site);
        } else {
            pointAt("http://127.0.0.1:" + std::to_string(tumtest::closedPort()));
        }
        prompt.told.clear();
        options.beginRequest("/auto/price_list.php");
        EXPECT_EQ(requestText(options, false).status, TransferStatus::Failed);
        ASSERT_EQ(prompt.told.size(), 1u);
        const wxString& text = prompt.told[0].text;
        EXPECT_TRUE(text.StartsWith(c.sentence)) << text;
        // After the sentence, the library's English only on a line of its own
        // that says what it is.
        const wxArrayString lines = wxSplit(text, '\n', '\0');
        // The split above is given a zero escape character, which turns escaping off, so a
        // backslash in the library's text can't join two lines.
        bool details = false;
        for (size_t i = 1; i < lines.size(); ++i) {
            const bool latin = lines[i].find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                               wxString::npos;
            if (!latin) continue;
            EXPECT_TRUE(lines[i].StartsWith(L"Подробности: ")) << lines[i];
            details = details || lines[i].Contains(c.libraryText);
        }
        // Without this the loop would also pass for a message that left the details out.
        EXPECT_TRUE(details) << text;
    }
}

// The status has to be judged before the body is parsed. Otherwise the second case would yield a
// usable document from a failed answer.
TEST_F(SiteRequestTest, AnErrorStatusIsAConnectionErrorWhateverItsBody) {
    // A 502 whose body is a well-formed issue list is no issue list.
    for (const char* fault : {"error500", "error502xml"}) {
        SCOPED_TRACE(fault);
        DemoSite site(smallSite(), {"--fault", fault});
        pointAt(site);
        prompt.told.clear();
        options.beginRequest("/auto/price_list.php");
        wxXmlDocument doc;
        EXPECT_EQ(requestXml(options, false, doc), TransferStatus::Failed);
        EXPECT_EQ(doc.GetRoot(), nullptr);
        ASSERT_EQ(prompt.told.size(), 1u);
        EXPECT_EQ(prompt.told[0].caption, L"Ошибка соединения!");
        // The fault is turned into a string because comparing two character pointers would compare
        // addresses and not text.
        const wxString code = std::string(fault) == "error500" ? "HTTP 500" : "HTTP 502";
        EXPECT_TRUE(prompt.told[0].text.Contains(code)) << prompt.told[0].text;
        EXPECT_TRUE(prompt.told[0].text.StartsWith(L"Сайт ответил ошибкой")) << prompt.told[0].text;
    }
}

// Checks the excerpt twice: through a real request with a short broken answer, then directly with
// a long one whose length can be counted.
TEST_F(SiteRequestTest, AnAnswerThatIsNotXmlIsShownCutAndCleaned) {
    {
        DemoSite site(smallSite(), {"--fault", "badxml"});
        pointAt(site);
        options.beginRequest("/auto/price_list.php");
        wxXmlDocument doc;
        requestXml(options, false, doc);
        EXPECT_EQ(doc.GetRoot(), nullptr);
        ASSERT_EQ(prompt.told.size(), 1u);
        const wxString& text = prompt.told[0].text;
        EXPECT_EQ(prompt.told[0].caption, L"Невозможно разобрать ответ!");
        // The text goes into a message box, so no control character except the line break may be
        // left in it.
        for (wxUniChar ch : text) EXPECT_TRUE(ch >= 0x20 || ch == '\n') << int(ch.GetValue());
        EXPECT_TRUE(text.StartsWith("<?xml"));
        // The ellipsis marks a cut, and this answer is short enough to be shown whole.
        EXPECT_FALSE(text.EndsWith(L"…"));
    }
    // A long answer is cut to 2000 characters, decoded from Windows-1251.
    std::string page = "\xC2\xED\xF3\xF2\xF0\xE5\xED\xED\xFF\xFF\r\n\x01";
    page += std::string(5000, 'x');
    const wxString text = answerExcerpt(page);
    // The limit counts characters after cleaning: 10 letters, a line break, a blank and 1988 times
    // x make 2000, and the ellipsis is one more.
    EXPECT_EQ(text.length(), 2001u);
    EXPECT_TRUE(text.EndsWith(L"…"));
    // The carriage return is dropped, the line break is kept and the control byte 1 turns into a
    // blank.
    EXPECT_TRUE(text.StartsWith(L"Внутренняя\n ")) << text.Left(20);
}

// The first two cases must be ended by time and the last two by size. The bomb is the inflating
// answer, so the size limit has to count bytes after decompression, not those received.
TEST_F(SiteRequestTest, StalledHugeAndInflatingAnswersEndInAConnectionBox) {
    struct Case {
        const char* fault;
        const wchar_t* says;
    };
    // A site that drips 2.5 bytes a second, past a low speed of one byte a
    // second, ends by the whole request's time.
    for (const Case& c : {Case{"stall", L"время ожидания истекло"}, Case{"drip", L"время ожидания истекло"},
                          Case{"huge", L"больше 8 МБ"}, Case{"bomb", L"больше 8 МБ"}}) {
        SCOPED_TRACE(c.fault);
        DemoSite site(smallSite(), {"--fault", c.fault});
        pointAt(site);
        // The last value is the low speed of one byte a second. The drip stays above it and so has
        // to be ended by the limit of 3 seconds on the whole request.
        CurlPost::setTimeouts({5, 2, 3, 1 << 30, 1});
        prompt.told.clear();
        options.beginRequest("/auto/price_list.php");
        wxXmlDocument doc;
        EXPECT_NE(requestXml(options, false, doc), TransferStatus::Ok);
        // What arrived before the end is not parsed, so no partial list gets through.
        EXPECT_EQ(doc.GetRoot(), nullptr);
        ASSERT_EQ(prompt.told.size(), 1u);
        EXPECT_EQ(prompt.told[0].caption, L"Ошибка соединения!");
        EXPECT_TRUE(prompt.told[0].text.Contains(c.says)) << prompt.told[0].text;
    }
}

TEST_F(SiteRequestTest, AnAnswerAveragingUnderTheLowSpeedEndsAsATimeOut) {
    struct Case {
        const char* fault;
        bool ends;
    };
    // A stalled or dripping answer ends by its rate, well before the whole
    // request's time; a slow answer above the rate arrives whole.
    for (const Case& c : {Case{"stall", true}, Case{"drip", true}, Case{"slow", false}}) {
        SCOPED_TRACE(c.fault);
        DemoSite site(smallSite(), {"--fault", c.fault});
        pointAt(site);
        // Starting from the defaults and changing single members keeps the real low speed under
        // test, unlike the braces above that replace it.
        CurlPost::Timeouts limits;  // the low speed as shipped
        limits.connectSeconds = 5;
        limits.lowSpeedSeconds = 2;
        // Far longer than the two seconds allowed below the low speed, so this limit is not the
        // one that ends a stalled or dripping case.
        limits.wholeSeconds = 600;
        limits.slowestBytesPerSecond = 1 << 30;
        CurlPost::setTimeouts(limits);
        prompt.told.clear();
        options.beginRequest("/auto/price_list.php");
        wxXmlDocument doc;
        const TransferStatus status = requestXml(options, false, doc);
        if (c.ends) {
            EXPECT_EQ(status, TransferStatus::Failed);
            EXPECT_EQ(doc.GetRoot(), nullptr);
            ASSERT_EQ(prompt.told.size(), 1u);
            EXPECT_EQ(prompt.told[0].caption, L"Ошибка соединения!");
            EXPECT_TRUE(prompt.told[0].text.StartsWith(L"Сайт не ответил вовремя: время ожидания истекло"))
                << prompt.told[0].text;
        } else {
            EXPECT_EQ(status, TransferStatus::Ok);
            // An assertion, because the next line reads the root's name.
            ASSERT_NE(doc.GetRoot(), nullptr);
            EXPECT_EQ(doc.GetRoot()->GetName(), "pricelist");
            EXPECT_TRUE(prompt.told.empty());
        }
    }
}

// The user asked for the stop, so there is a status of its own for it and no box telling them what
// they already know.
TEST_F(SiteRequestTest, CancellingEndsAStalledTransferSilently) {
    DemoSite site(smallSite(), {"--fault", "stall"});
    pointAt(site);
    CurlPost::setTimeouts({5, 600});  // only the cancel can end it
    dialogs.cancelAfterPulses = 2;
    auto progress = dialogs.progress("t", "m", 100);

    options.beginRequest("/auto/price_list.php");
    wxXmlDocument doc;
    // The progress object is passed as a plain pointer and stays owned by the test, so it has to
    // outlive the request.
    EXPECT_EQ(requestXml(options, false, doc, {siteLimits::kXmlAnswer, progress.get()}),
              TransferStatus::Cancelled);
    EXPECT_TRUE(prompt.told.empty());
    EXPECT_EQ(doc.GetRoot(), nullptr);
}
