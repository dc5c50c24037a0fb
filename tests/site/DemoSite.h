// The demo publisher site, started by a test on a free loopback port and
// stopped when the object goes away.
#pragma once

#include <nlohmann/json.hpp>
#include <wx/string.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace tumtest {

class DemoSite {
public:
    // `config` is the site's JSON configuration; `args` are further command
    // line arguments ("--fault", "stall@/auto/news.php", ...).
    explicit DemoSite(const nlohmann::json& config, const std::vector<std::string>& args = {},
                      const wxString& issuesDir = wxString());
    ~DemoSite();
    DemoSite(const DemoSite&) = delete;
    DemoSite& operator=(const DemoSite&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Every request the site received, in order, as its log recorded it.
    std::vector<nlohmann::json> requests() const;
    std::vector<nlohmann::json> requests(const std::string& path) const;

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string dir_;
};

// Sets an environment variable while it lives (unset when `value` is null).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();

private:
    std::string name_, old_;
    bool had_;
};

// A loopback port that nothing listens on.
int closedPort();

// The names of a logged request's parts, in order, and one part's bytes.
std::vector<std::string> partNames(const nlohmann::json& request);
std::string partBytes(const nlohmann::json& request, const std::string& name);

}  // namespace tumtest
