// What the site tests share: dialogs that record instead of showing, a
// fixture with a temporary home and options, and issue file fixtures.
#pragma once

#include "DemoSite.h"
#include "TestSupport.h"

#include "options/roOptions.h"
#include "site/CurlPost.h"
#include "site/SiteDialogs.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tumtest {

// Records the windows the client would open. Progress cancels once it has
// been pulsed more than `cancelAfterPulses` times (never when negative).
class FakeDialogs : public SiteDialogs {
public:
    struct Progress {
        wxString title;
        std::vector<wxString> messages;
        int range = 0;
        int value = 0;
    };

    std::unique_ptr<SiteProgress> progress(const wxString& title, const wxString& message,
                                           int range) override;
    void editProfile(roOptions& options) override {
        ++profiles;
        if (onProfile) onProfile(options);
    }
    void showNewsPage(const wxString& htmlFile) override {
        newsShown.push_back(readAll(htmlFile));
        if (onNews) onNews();
    }

    std::vector<Progress> progresses;
    int pulses = 0;
    int cancelAfterPulses = -1;
    int profiles = 0;
    std::function<void(roOptions&)> onProfile;
    std::vector<std::string> newsShown;  // the page's bytes when it was shown
    std::function<void()> onNews;        // called while the news are shown
};

class SiteTest : public ::testing::Test {
protected:
    SiteTest();
    ~SiteTest() override;

    // Points the client at a site while the test runs.
    void pointAt(const std::string& baseUrl);
    void pointAt(const DemoSite& site) { pointAt(site.url()); }
    // The captions of the messages told so far.
    std::vector<wxString> captions() const;
    std::string iniBytes() const { return readAll(options.iniPath()); }

    TempHome home;
    RecordingPrompt prompt;
    roOptions options;
    FakeDialogs dialogs;

private:
    std::unique_ptr<ScopedEnv> siteUrl_;
};

// An issue file "n1-n2-n3.tumi" in `folder`, with one small page; returns its
// path.
wxString writeIssue(const wxString& folder, int n1, int n2, int n3,
                    const std::string& name = "Номер");

}  // namespace tumtest
