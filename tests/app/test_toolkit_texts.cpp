#include "app/ToolkitTexts.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <memory>

// The catalogue read ahead on its thread is the one the toolkit would have
// loaded itself: its texts are Russian once it is in force, and a catalogue
// asked for later that was not read ahead still comes from the files.
TEST(ToolkitTexts, TheCatalogueReadAheadIsInForceBeforeTheFirstWindow) {
    if (!wxFileExists("/usr/share/locale/ru/LC_MESSAGES/wxstd-3.2.mo"))
        GTEST_SKIP() << "the toolkit's Russian catalogue is not installed";
    auto locale = std::make_unique<wxLocale>();
    locale->Init(wxLANGUAGE_RUSSIAN, 0);
    EXPECT_EQ(wxGetTranslation("Cancel"), "Cancel");  // nothing in force before
    toolkittexts::startReading(wxLANGUAGE_RUSSIAN);
    toolkittexts::putInForce();
    EXPECT_EQ(wxGetTranslation("Cancel"), L"Отмена");
    EXPECT_TRUE(wxTranslations::Get()->IsLoaded("wxstd-3.2"));
    toolkittexts::putInForce();  // once only: the catalogue is not added twice
    EXPECT_EQ(wxGetTranslation("Cancel"), L"Отмена");
    if (wxFileExists("/usr/share/locale/ru/LC_MESSAGES/gtk30.mo")) {
        EXPECT_TRUE(wxTranslations::Get()->AddCatalog("gtk30"));
        EXPECT_TRUE(wxTranslations::Get()->IsLoaded("gtk30"));
    }
}
