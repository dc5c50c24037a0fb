// Test main for code that draws or shows windows (run under Xvfb).
#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <clocale>

// Runs the gtest suite with a live wxApp: main reads the gtest flags, starts wxWidgets, has
// CallOnInit run OnInit, then runs the tests with no event loop before cleaning up. A wxWidgets
// assertion raised during a test is turned into a test failure at the asserting line.
class TestApp : public wxApp {
public:
    bool OnInit() override {  // wxApp::OnInit would parse argv
        delete wxLog::SetActiveTarget(new wxLogStderr);  // no modal log boxes
        wxInitAllImageHandlers();
        std::setlocale(LC_NUMERIC, "C");
        return true;
    }
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override {
        ADD_FAILURE_AT(wxString(file).utf8_str(), line)
            << wxString(cond) << " in " << wxString(func) << ": " << wxString(msg);
    }
};

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no wxWidgets, so it works even where no display can be opened.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (!wxEntryStart(argc, argv)) return 1;
    tum::setAppNames();
    int rc = 1;
    if (wxTheApp->CallOnInit()) {
        rc = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}
