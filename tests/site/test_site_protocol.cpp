// Reading the site's answers without a network: numbers, stamps, file names,
// download fields, news streams and the XML guard.
#include "issue/RawDeflate.h"
#include "site/SiteProtocol.h"
#include "site/SiteRequest.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

using namespace siteProtocol;

// The text is split at colons and each piece is judged whole. "3:abc:-4:0:007" keeps 3 and 7: the
// word, the negative number and zero go, and leading zeros do not matter. "12a" is dropped rather
// than read as 12, and ten digits are too many.
TEST(SiteProtocol, NumberListsKeepOnlyPositiveNumbers) {
    const struct {
        const char* text;
        std::vector<long> numbers;
    } cases[] = {
        {"12::15", {12, 15}},      {"", {}},          {":5:", {5}},
        {"3:abc:-4:0:007", {3, 7}}, {"1234567890", {}}, {"12a:13", {13}},
    };
    for (const auto& c : cases) EXPECT_EQ(numberList(c.text), c.numbers) << c.text;
}

TEST(SiteProtocol, ANewsStampIsTakenOnlyWhenShortAndPrintable) {
    const wxString stored = "01.01.1970";
    // An absent attribute keeps the stored stamp, while an empty one counts as present and is
    // taken. Line feed, tab and U+0085 are control characters and refuse the whole stamp. The last
    // literal is split because b is a hex digit and would join the escape.
    const struct {
        const wchar_t* value;  // nullptr: no attribute
        bool taken;
    } cases[] = {
        {nullptr, false},       {L"15.12.26", true},  {L"", true},
        {L"новости 15", true},  {L"a\nb", false},     {L"a\tb", false},
        {L"a\x85" L"b", false},
    };
    for (const auto& c : cases) {
        wxXmlNode root(wxXML_ELEMENT_NODE, "pricelist");
        // Skipping AddAttribute for nullptr is what keeps "absent" apart from "empty".
        if (c.value) root.AddAttribute("lastnews", c.value);
        EXPECT_EQ(newsStamp(root, stored), c.taken ? wxString(c.value) : stored)
            << (c.value ? wxString(c.value) : wxString("(none)"));
    }
    // The limit is inclusive: 64 characters are taken, and 65 leave the stored stamp in place
    // instead of being cut.
    wxXmlNode longest(wxXML_ELEMENT_NODE, "pricelist");
    longest.AddAttribute("lastnews", wxString('x', 64));
    EXPECT_EQ(newsStamp(longest, stored), wxString('x', 64));
    wxXmlNode tooLong(wxXML_ELEMENT_NODE, "pricelist");
    tooLong.AddAttribute("lastnews", wxString('x', 65));
    EXPECT_EQ(newsStamp(tooLong, stored), stored);
}

TEST(SiteProtocol, DownloadFieldsAndAcceptableFileNames) {
    const struct {
        const char* entry;
        const char* fn;
        const char* arh;
    } entries[] = {
        {"/a/b/1-2-3.tumi", "1-2-3.tumi", "b"},
        {"/1-2-3.tumi", "1-2-3.tumi", ""},
        {"/a//1-2-3.tumi", "1-2-3.tumi", ""},
        {"1-2-3.tumi", "1-2-3.tumi", ""},
    };
    for (const auto& e : entries) {
        // The last path segment becomes fn and the one before it arh. "/a/b/1-2-3.tumi" gives "b",
        // but "/a//1-2-3.tumi" gives an empty arh, because the empty segment between the slashes
        // counts and "a" is not used instead.
        const DownloadFields f = downloadFields(e.entry);
        EXPECT_EQ(f.fn, e.fn) << e.entry;
        EXPECT_EQ(f.arh, e.arh) << e.entry;
    }
    // A name is three numbers of one to nine digits joined by hyphens, plus the given extension.
    // Zero is allowed here, unlike in number lists.
    for (const char* good : {"1-2-3.tumi", "123456789-0-1.tumi"})
        EXPECT_TRUE(isIssueFileName(good, "tumi")) << good;
    // The whole name has to match, so a folder prefix or a trailing slash fails even around a good
    // name. This matters for names that come from the site.
    for (const char* bad : {"../1-2-3.tumi", "1-2.tumi", "1-2-3-4.tumi", "1-2-3.tums", "1-2-.tumi",
                            "1234567890-1-1.tumi", "1-2-3.tumi/", "a-2-3.tumi", "-1-2-3.tumi"})
        EXPECT_FALSE(isIssueFileName(bad, "tumi")) << bad;
}

TEST(SiteProtocol, NewsInflateFromZlibOrGzipWithinTheCap) {
    const std::string html = "<html><body>" + std::string(5000, 'x') + "</body></html>";
    std::string out;
    // The last argument follows zlib's window bits: 15 writes a zlib header, 31 (15 + 16) a gzip
    // header and -15 none.
    EXPECT_TRUE(inflateNews(deflateStream(html, 9, 15), out, 1 << 20));
    EXPECT_EQ(out, html);
    EXPECT_TRUE(inflateNews(deflateStream(html, 9, 31), out, 1 << 20));
    EXPECT_EQ(out, html);
    // The page is 12 + 5000 + 14 = 5026 bytes. A cap of 5026 accepts it and the 5025 tried below
    // refuses it.
    EXPECT_TRUE(inflateNews(deflateStream(html, 9, 31), out, html.size()));  // exactly the cap

    const std::string zlib = deflateStream(html, 9, 15);
    EXPECT_FALSE(inflateNews(deflateStream(html, 9, 31), out, html.size() - 1));
    EXPECT_FALSE(inflateNews(deflateStream(html, 9, -15), out, 1 << 20));  // raw deflate
    EXPECT_FALSE(inflateNews(html, out, 1 << 20));                 // not compressed
    // Half a stream still inflates to some text at first, but a stream without its end is a
    // failure, and out must come back empty rather than partly filled.
    EXPECT_FALSE(inflateNews(zlib.substr(0, zlib.size() / 2), out, 1 << 20));
    EXPECT_TRUE(out.empty());
}

TEST(SiteProtocol, AnswersParseAsXmlWalkingElementsOnly) {
    wxXmlDocument doc;
    // The three bytes in title are Windows-1251 and must be decoded by the encoding the
    // declaration names.
    ASSERT_TRUE(parseAnswerXml("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                               "<r><!-- c --> text <s title=\"\xD0\xE0\xE7\"/><!-- d --><s/></r>",
                               doc));
    // The root also holds comments and text as child nodes, and only the two elements may be
    // returned. These point into doc's tree, so they must be used before doc is parsed into again.
    const auto sections = childElements(*doc.GetRoot());
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0]->GetAttribute("title"), L"Раз");

    // Nesting deep enough to exhaust the stack while the tree is freed is
    // refused before parsing.
    std::string deep;
    for (int i = 0; i < 1000000; ++i) deep += "<a>";
    for (int i = 0; i < 1000000; ++i) deep += "</a>";
    EXPECT_FALSE(parseAnswerXml(deep, doc));
    // doc still held the first answer before this call. A refused parse has to clear it, or a
    // caller could take the old tree for the new answer.
    EXPECT_EQ(doc.GetRoot(), nullptr);
    EXPECT_FALSE(parseAnswerXml("<r><s></r>", doc));
}

TEST(SiteProtocol, AccountStatesOnlyRise) {
    AccountStates states;
    states.raise(7, AccountStates::Available);
    // The later, lower state is ignored, so the order in which an account's states arrive does not
    // matter.
    states.raise(7, AccountStates::HeldBefore);
    // Zero and negative numbers are no valid keys: raising them stores nothing, and they read as
    // Absent.
    states.raise(0, AccountStates::Available);
    states.raise(-3, AccountStates::Available);
    EXPECT_EQ(states.state(7), AccountStates::Available);
    EXPECT_EQ(states.state(0), AccountStates::Absent);
    EXPECT_EQ(states.state(-3), AccountStates::Absent);
}

TEST(SiteProtocol, NewsPagesAreDecodedByTheirCharset) {
    const std::string cp = "\xCD\xEE\xE2\xEE\xF1\xF2\xE8";  // "Новости" in Windows-1251
    const std::string utf8 = "Новости";
    // With no charset named, both encodings must still be told apart. The Windows-1251 bytes are
    // not valid UTF-8, since CD needs a continuation byte and EE is none. The other pages vary the
    // case, the quotes and the name of the charset.
    for (const std::string& html : {
             "<p>" + utf8 + "</p>",
             "<p>" + cp + "</p>",
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><p>" + cp,
             "<meta charset='UTF-8'><p>" + utf8,
             "<META CHARSET=\"CP1251\"><p>" + cp,
         })
        EXPECT_TRUE(newsPageText(html).Contains(L"Новости")) << html;
}

TEST(SiteProtocol, NewsTooDeepOrTooLargeForTheViewAreReplacedByANotice) {
    auto repeat = [](const wxString& piece, size_t n) {
        wxString out;
        out.reserve(piece.length() * n);
        for (size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    const wxString url = "http://127.0.0.1:8765";
    // The cases close in on separate limits. 40 nested div elements fit and 49 do not, 100001
    // characters in one paragraph are too many, and 100000 flat rows are refused although they
    // hardly nest.
    const struct {
        wxString page;
        bool fits;
    } cases[] = {
        {"<html><body><h1>Новости</h1><p>Вышел номер.<p>Ещё<br>строка<img src=x></body></html>", true},
        // Paragraphs, list items and cells left open do not nest.
        {"<body>" + repeat("<p>абзац<li>пункт<td>клетка", 500) + "</body>", true},
        {repeat("<div>", 40) + "текст" + repeat("</div>", 40), true},
        {repeat("<div>", 49) + "текст" + repeat("</div>", 49), false},
        // Closed tags do not add up, however many there are in a row.
        {"<body>" + repeat("<b>жирный</b> <i>курсив</i> ", 1000) + "</body>", true},
        {repeat("<div><table><tr><td>", 100000) + "x", false},
        {"<table>" + repeat("<tr><td>1</td><td>2</td><td>3</td></tr>", 100000) + "</table>", false},
        {"<p>" + wxString('x', 100001) + "</p>", false},
        // A comment or a quoted ">" hides nothing.
        {"<!--" + repeat("<div>", 100) + "--><div title=\"<div>\">а</div>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.Left(60));
        const wxString shown = newsViewPage(c.page, url);
        if (c.fits) {
            // A page that fits is passed on unchanged, not rewritten or tidied.
            EXPECT_EQ(shown, c.page);
        } else {
            EXPECT_TRUE(shown.Contains(L"Новости слишком велики")) << shown;
            EXPECT_TRUE(shown.Contains("<a href=\"" + url + "\">")) << shown;
        }
        // Whatever is shown has to fit by the same measure, the notice included, or the
        // replacement itself could be too much for the view.
        EXPECT_TRUE(newsFitsView(newsShape(shown)));
    }
}
