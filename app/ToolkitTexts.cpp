#include "app/ToolkitTexts.h"

#include <wx/fontmap.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace toolkittexts {

namespace {

// The file loader of the toolkit, with the catalogues the toolkit is going
// to ask for read ahead on a thread of their own. The toolkit asks for a
// catalogue in a few language forms ("ru_RU.UTF-8", "ru_RU", "ru") until
// one is found; what was read ahead for a form (found or not) is answered
// from memory, anything else is read as the toolkit's loader reads it.
class ReadAhead : public wxFileTranslationsLoader {
public:
    ReadAhead(const wxString& language, const wxString& encoding) {
        std::vector<wxString> forms;
        if (!encoding.empty()) forms.push_back(language + "." + encoding);
        forms.push_back(language);
        const wxString base = language.BeforeFirst('_');
        if (base != language) forms.push_back(base);
        // The paths the loader searches are found on this thread first (the
        // worker then only reads them).
        wxStandardPaths::Get();
        worker_ = std::thread([this, forms] {
            wxLogNull quiet;  // as the loader is quiet on the screen's thread
            // The toolkit's catalogue of this version, else the older name.
            for (const wxString& domain : {wxString("wxstd-" wxSTRINGIZE(wxMAJOR_VERSION) "." wxSTRINGIZE(wxMINOR_VERSION)),
                                          wxString("wxstd")}) {
                for (const wxString& form : forms) {
                    wxMsgCatalog* found = wxFileTranslationsLoader::LoadCatalog(domain, form);
                    read_[{domain, form}] = found;
                    if (found) return;
                }
            }
        });
    }
    ~ReadAhead() override { waitForWorker(); }

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override {
        waitForWorker();
        auto known = read_.find({domain, lang});
        if (known == read_.end()) return wxFileTranslationsLoader::LoadCatalog(domain, lang);
        wxMsgCatalog* found = known->second;
        read_.erase(known);  // the toolkit owns what it is given
        return found;
    }

    void waitForWorker() {
        if (worker_.joinable()) worker_.join();
    }

private:
    std::thread worker_;
    // Only the toolkit can delete a catalogue: one it never asks for (the
    // forms above are the ones it asks for) stays until the program ends.
    std::map<std::pair<wxString, wxString>, wxMsgCatalog*> read_;
};

bool g_started = false, g_inForce = false;

}  // namespace

void startReading(wxLanguage language) {
    wxTranslations* texts = wxTranslations::Get();
    if (!texts || g_started) return;
    g_started = true;
    // The forms the toolkit tries, from the same names it uses.
    const wxFontEncoding encoding = wxLocale::GetSystemEncoding();
    texts->SetLoader(new ReadAhead(wxUILocale::GetLanguageCanonicalName(language),
                                   encoding == wxFONTENCODING_SYSTEM ? wxString()
                                                                     : wxFontMapperBase::GetEncodingName(encoding)));
}

void putInForce() {
    if (g_inForce) return;
    g_inForce = true;
    if (wxTranslations* texts = wxTranslations::Get()) {
        wxLogNull quiet;
        texts->AddStdCatalog();
    }
}

}  // namespace toolkittexts
