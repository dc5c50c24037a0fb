/*
 * Works out the per-user and resource folders, creates the data folder and puts folder errors into
 * words. Paths are computed from the environment on each call and not cached. ensureDataDir builds
 * on makeDirs and records each folder it made, and dataDirIsNew looks up the current path in that
 * record. findResource walks the list from resourceDirs and takes the first match.
 */
#include "Folders.h"

#include "AtomicFile.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef TUMAR_SHARE_DIR
#define TUMAR_SHARE_DIR "/usr/local/share/tumar"
#endif

namespace tum {

void setAppNames() {
    if (wxAppConsole* app = wxAppConsole::GetInstance()) {
        app->SetAppName("tumar");
        app->SetAppDisplayName(L"Тумарь");
    }
}

namespace {

wxString envFolder(const char* var, const char* fallbackUnderHome) {
    const char* v = std::getenv(var);
    // Only an absolute value counts; an unset, empty or relative one falls back to the home
    // folder.
    if (v && v[0] == '/') return wxString::FromUTF8(v);
    const char* home = std::getenv("HOME");
    wxString h = home && *home ? wxString::FromUTF8(home) : wxGetHomeDir();
    return h + "/" + fallbackUnderHome;
}

}  // namespace

wxString dataDir() { return envFolder("XDG_DATA_HOME", ".local/share") + "/tumar"; }

wxString configDir() { return envFolder("XDG_CONFIG_HOME", ".config") + "/tumar"; }

bool makeDirs(const wxString& path, unsigned mode) {
    std::string p = nativePath(path);
    if (p.empty()) return false;
    // Makes each prefix in turn: "/a/b" gives "/a" at i = 2 and "/a/b" at i = 4. Starting at 1
    // skips the empty prefix before a leading slash. Parents get 0755, the last folder `mode`,
    // both reduced by the umask.
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            std::string part = p.substr(0, i);
            bool last = i == p.size();
            if (::mkdir(part.c_str(), last ? mode_t(mode) : mode_t(0755)) != 0 && errno != EEXIST)
                return false;
        }
    }
    // mkdir reports EEXIST for a plain file too, so only this check proves that the path is a
    // folder. Folders that already existed keep their mode.
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

wxString folderErrorText(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return L"нет прав на запись";
    case ENOSPC:
    case EDQUOT:
        return L"на диске нет места";
    case EROFS:
        return L"диск доступен только для чтения";
    case ENOTDIR:
    case EEXIST:
        return L"на этом месте уже есть файл";
    case ENOENT:
        return L"путь к папке не существует";
    case ENAMETOOLONG:
        return L"слишком длинный путь";
    default:
        return wxString::FromUTF8(std::strerror(errorNumber));
    }
}

namespace {
// The data folders this process made: whoever creates the folder first (the
// instance lock, an import, the options), the options still see a first start.
std::set<std::string>& madeDataDirs() {
    // A function-local static is built on first use, so it does not depend on the order in which
    // other globals are set up.
    static std::set<std::string> made;
    return made;
}
}  // namespace

bool ensureDataDir(bool* created, wxString* error) {
    wxString dir = dataDir();
    struct stat st;
    // Looked up before anything is made, since makeDirs also succeeds on an existing folder and
    // could not tell the two cases apart.
    bool existed = ::stat(nativePath(dir).c_str(), &st) == 0;
    if (created) *created = false;
    if (existed) {
        if (S_ISDIR(st.st_mode)) return true;
        if (error) *error = folderErrorText(ENOTDIR);
        return false;
    }
    if (!makeDirs(dir, 0700)) {
        if (error) *error = folderErrorText(errno);
        return false;
    }
    // Recorded only after success. The key is the path, so a changed XDG_DATA_HOME is judged
    // separately.
    madeDataDirs().insert(nativePath(dir));
    if (created) *created = true;
    return true;
}

bool dataDirIsNew() { return madeDataDirs().count(nativePath(dataDir())) != 0; }

wxString programDir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so one byte is kept free for it. If the link cannot be
    // read, wxWidgets is asked for the path instead.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        buf[n] = 0;
        return wxFileName(wxString::FromUTF8(buf)).GetPath();
    }
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

std::vector<wxString> resourceDirs() {
    // The build folder runs the program beside its files; an installed
    // program finds them under its own prefix (bin/../share/tumar), wherever
    // that prefix was put, and last under the prefix it was built for.
    const wxString program = programDir();
    std::vector<wxString> dirs{program};
    auto add = [&dirs](const wxString& dir) {
        // Keeps the search order and drops repeats: a program in /usr/local/bin yields
        // /usr/local/share/tumar, the same as the built-in default, and it is listed once.
        if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
    };
    wxFileName prefix = wxFileName::DirName(program);
    // A program in the root folder has no parent to go up to.
    if (prefix.GetDirCount() > 0) {
        prefix.RemoveLastDir();
        add(prefix.GetPath() + "/share/tumar");
    }
    add(wxString::FromUTF8(TUMAR_SHARE_DIR));
    return dirs;
}

wxString findResource(const wxString& name) {
    for (const wxString& d : resourceDirs()) {
        wxString p = d + "/" + name;
        // FileExists is true for files only, so a folder of that name does not end the search.
        if (wxFileName::FileExists(p)) return p;
    }
    return wxString();
}

}  // namespace tum
