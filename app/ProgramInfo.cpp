/*
 * Builds both texts afresh on each call; aboutText() starts from title(), so the name and version
 * cannot differ between them.
 */
#include "app/ProgramInfo.h"

#include "platform/Folders.h"
#include "platform/SiteHost.h"

namespace programinfo {

wxString title() { return wxString(L"Тумарь ") + wxString::FromUTF8(TUMAR_VERSION); }

wxString aboutText() {
    wxString text = title();
    // Wide literals keep the Cyrillic independent of the locale's narrow encoding.
    text << L"\nГоловоломки газеты на экране.\n\n"
         << L"Папка данных (номера, решения, настройки):\n"
         << tum::dataDir() << L"\n\n"
         << L"Сайт издателя:\n"
         << siteBaseUrl();
    return text;
}

}  // namespace programinfo
