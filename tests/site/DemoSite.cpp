/*
 * Runs the demo site script as a child process for a test and reads back the requests it logged.
 * The constructor writes the configuration into a new temporary directory, starts the child and
 * waits for the line that names its port; the destructor ends the child before it removes the
 * directory. The log in that directory is parsed afresh on each query, and the part helpers take
 * apart one of its records. Separate helpers change an environment variable for a scope and find a
 * port without a listener.
 */
#include "DemoSite.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tumtest {

namespace {

const char* const kScript = TUMAR_SOURCE_DIR "/tools/demo-site/demo_site.py";
const int kStartTimeoutMs = 20000;

// The first line the child prints, or empty when none comes in time.
std::string readLine(int fd, int timeoutMs) {
    // Reads single bytes so that nothing after the newline is consumed. The timeout starts anew
    // for each byte. On a timeout, error or end of file a partial line is dropped.
    std::string line;
    char c;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return std::string();
        if (::read(fd, &c, 1) != 1) return std::string();
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

DemoSite::DemoSite(const nlohmann::json& config, const std::vector<std::string>& args,
                   const wxString& issuesDir) {
    // An array, because mkdtemp writes the final name over the X characters.
    char tmpl[] = "/tmp/tumar-demo-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    writeAll(wxString::FromUTF8(dir_ + "/site.json"), config.dump());

    // Port 0 lets the system choose a free port, so the child has to report which one it got.
    std::vector<std::string> argv = {TUMAR_PYTHON, kScript, "--config", dir_ + "/site.json",
                                     "--port", "0", "--log", dir_ + "/log.jsonl",
                                     "--time-limit", "120"};
    if (!issuesDir.empty()) {
        argv.push_back("--issues-dir");
        argv.push_back(std::string(issuesDir.utf8_str()));
    }
    argv.insert(argv.end(), args.begin(), args.end());

    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "pipe";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        int devnull = ::open("/dev/null", O_RDONLY);
        ::dup2(devnull, 0);
        // execv needs a null-terminated array of pointers. They point into argv, which lives until
        // the new program replaces this one.
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its write end, so a child that dies early gives end of file at once
    // instead of using up the timeout.
    const std::string line = readLine(out[0], kStartTimeoutMs);
    ::close(out[0]);
    if (line.compare(0, 5, "PORT ") == 0) port_ = std::atoi(line.c_str() + 5);
    if (port_ <= 0) ADD_FAILURE() << "the demo site did not start: '" << line << "'";
}

DemoSite::~DemoSite() {
    // A pid of 0 or -1 would make kill signal a whole group of processes. Waiting for the child
    // ensures it has stopped using the directory before that is removed.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    removeTree(wxString::FromUTF8(dir_));
}

std::vector<nlohmann::json> DemoSite::requests() const {
    std::vector<nlohmann::json> out;
    std::istringstream in(readAll(wxString::FromUTF8(dir_ + "/log.jsonl")));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<nlohmann::json> DemoSite::requests(const std::string& path) const {
    std::vector<nlohmann::json> out;
    for (auto& r : requests())
        if (r["path"] == path) out.push_back(r);
    return out;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Tells a variable that was unset from one that was set but empty, so the destructor can
    // restore either.
    had_ = old != nullptr;
    if (old) old_ = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

int closedPort() {
    // Bind a port, then close it: nothing listens there afterwards.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one, which getsockname then reports in
    // network byte order.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

std::vector<std::string> partNames(const nlohmann::json& request) {
    std::vector<std::string> names;
    if (request["parts"].is_array())
        for (auto& p : request["parts"]) names.push_back(p["name"].get<std::string>());
    return names;
}

std::string partBytes(const nlohmann::json& request, const std::string& name) {
    for (auto& p : request["parts"]) {
        if (p["name"] != name) continue;
        const std::string hex = p["hex"].get<std::string>();
        std::string bytes;
        // Two hex digits make one byte: "4f4b" gives "OK". An odd last digit is ignored.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return bytes;
    }
    // Distinguishes an absent part from an empty one.
    return "<missing>";
}

}  // namespace tumtest
