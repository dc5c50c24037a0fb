/*
 * Stands in for the client's windows and prepares options, timeouts and the site address for tests
 * of the site code. Each progress object writes into the FakeDialogs that made it, so a test can
 * read titles, messages and values there after the object is gone. The timeouts outlive the
 * fixture that sets them, so its destructor sets them again.
 */
#include "SiteTestSupport.h"

#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

namespace tumtest {

namespace {

class FakeProgress : public SiteProgress {
public:
    // Keeps an index and not a pointer to its record, because a later push_back may move the
    // records. The owner must outlive this object.
    FakeProgress(FakeDialogs& owner, size_t index) : owner_(owner), index_(index) {}

    bool keepGoing() override {
        ++owner_.pulses;
        return !cancelled();
    }
    bool setMessage(const wxString& message) override {
        owner_.progresses[index_].messages.push_back(message);
        return !cancelled();
    }
    bool update(int value, const wxString& message) override {
        owner_.progresses[index_].value = value;
        owner_.progresses[index_].messages.push_back(message);
        return !cancelled();
    }

private:
    bool cancelled() const {
        // The pulse count is shared by the owner's progress objects. With cancelAfterPulses 2, the
        // first two pulses go on and the third cancels.
        return owner_.cancelAfterPulses >= 0 && owner_.pulses > owner_.cancelAfterPulses;
    }

    FakeDialogs& owner_;
    size_t index_;
};

}  // namespace

std::unique_ptr<SiteProgress> FakeDialogs::progress(const wxString& title, const wxString& message,
                                                    int range) {
    progresses.push_back({title, {message}, range, 0});
    return std::make_unique<FakeProgress>(*this, progresses.size() - 1);
}

SiteTest::SiteTest() {
    options.setUp();
    options.load();
    options.Login = L"вася";
    options.Pass = L"пароль";
    // A stalled answer gives up after two seconds instead of a minute.
    CurlPost::setTimeouts({5, 2});
}

SiteTest::~SiteTest() { CurlPost::setTimeouts({}); }

void SiteTest::pointAt(const std::string& baseUrl) {
    // The old variable must go first: otherwise its destructor would run after the new one is set
    // and undo the new address.
    siteUrl_.reset();
    siteUrl_ = std::make_unique<ScopedEnv>("TUMAR_SITE_URL", baseUrl.c_str());
}

std::vector<wxString> SiteTest::captions() const {
    std::vector<wxString> out;
    for (auto& m : prompt.told) out.push_back(m.caption);
    return out;
}

wxString writeIssue(const wxString& folder, int n1, int n2, int n3, const std::string& name) {
    tumi::Json issue = {
        {"version", 131072}, {"n1", n1}, {"n2", n2}, {"n3", n3}, {"date", "05.01.24"}, {"name", name},
        {"pages", tumi::Json::array({tumi::Json{{"type", 16},
                                                {"name", "Кроссворд"},
                                                {"grid", {"++", "++"}},
                                                {"entries", tumi::Json::array()}}})}};
    tum::makeDirs(folder, 0700);
    return tumi::writeIssueFixture(folder, issue);
}

}  // namespace tumtest
