/*
 * Tests and sets the owner's write bit through stat and chmod; a path that cannot be examined is
 * not reported read-only, yet clearing it fails.
 */
#include "ReadOnly.h"

#include "AtomicFile.h"

#include <sys/stat.h>

namespace tum {

bool isReadOnly(const wxString& path) {
    struct stat st;
    return ::stat(nativePath(path).c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

bool clearReadOnly(const wxString& path) {
    const std::string p = nativePath(path);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0) return false;
    if (st.st_mode & S_IWUSR) return true;
    return ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

}  // namespace tum
