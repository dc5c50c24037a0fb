// The site's compressed news answer on arbitrary bytes: inflated under a
// cap (zlib or gzip, recognised by the header) and decoded as the news
// window shows it.
#include "FuzzSupport.h"

#include "site/SiteProtocol.h"

#include <cstdint>
#include <string>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    if (size < 1) return 0;
    // The first byte sets the cap, so that the cap's edge is reached too.
    const size_t cap = size_t(data[0]) * 64 + 1;
    const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string html;
    const bool inflated = siteProtocol::inflateNews(answer, html, cap);
    check(html.size() <= cap, "never more than the cap");
    if (!inflated) {
        check(html.empty(), "a refused answer gives nothing");
        return 0;
    }
    const wxString text = siteProtocol::newsPageText(html);
    check(text.length() <= html.size(), "a byte gives at most one character");
    check(!text.empty() || html.empty(), "a page is never lost in decoding");
    return 0;
}
