// The news window's view on arbitrary HTML as the site could send it: the
// page decoded as the news window decodes it, bounded for the view (or
// replaced by the notice), then laid out by the HTML view of the news
// window, which loads nothing from anywhere.
#include "FuzzSupport.h"

#include "widgets/CustomHtmlWindow.h"
#include "site/SiteProtocol.h"

#include <wx/frame.h>

#include <cstdint>
#include <string>

using fuzzsupport::check;

namespace {

CustomHtmlWindow* newsView() {
    static CustomHtmlWindow* view = [] {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "fuzz", wxDefaultPosition, wxSize(640, 480));
        auto* v = new CustomHtmlWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(640, 480));
        v->setLoadsNothing(true);
        return v;
    }();
    return view;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialiseWithDisplay();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    const std::string html(reinterpret_cast<const char*>(data), size);
    const wxString page = siteProtocol::newsPageText(html);
    const wxString shown = siteProtocol::newsViewPage(page, "http://127.0.0.1:8765");
    check(siteProtocol::newsFitsView(siteProtocol::newsShape(shown)), "the view gets only what it can hold");
    check(shown == page || shown.Contains("http://127.0.0.1:8765"), "a refused page leaves a link to the site");
    CustomHtmlWindow* view = newsView();
    view->SetPage(shown);
    // Nothing the page names is opened: not a file, a device or an address.
    for (const char* url : {"/dev/zero", "file:///etc/passwd", "http://127.0.0.1/x.png"})
        check(view->GetParser()->OpenURL(wxHTML_URL_IMAGE, url) == nullptr, "the news view opens nothing");
    // The view lets its page go, so that an input frees what it built (else
    // each input frees the page before it, and libFuzzer runs every input
    // that built more than the last one a second time to look for a leak).
    view->SetPage(wxString());
    return 0;
}
