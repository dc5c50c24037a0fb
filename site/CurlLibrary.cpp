/*
 * Opens libcurl at run time and fills a table of function pointers from it. The first call of
 * curlLibrary runs load, which takes each address through find; later calls get the same stored
 * result, a failure included. The table is handed out only when every lookup succeeded.
 */
#include "site/CurlLibrary.h"

#include <dlfcn.h>

namespace {

struct Loaded {
    CurlLibrary calls{};
    bool ok = false;
    std::string why;
};

template <typename F>
bool find(void* handle, const char* name, F& into, std::string& why) {
    // The type F comes from the table's member, so a member declared with a wrong signature still
    // compiles and fails only when called.
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into && why.empty()) why = std::string("no ") + name + " in libcurl";
    return into != nullptr;
}

Loaded load() {
    Loaded l;
    // The soname of the library the program is built against; never closed.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        l.why = error ? error : "libcurl.so.4 not loaded";
        return l;
    }
    CurlLibrary& c = l.calls;
    bool ok = find(handle, "curl_easy_init", c.easy_init, l.why);
    // find stands left of && so that it runs even after a miss; the reason keeps the first missing
    // name.
    ok = find(handle, "curl_easy_setopt", c.easy_setopt, l.why) && ok;
    ok = find(handle, "curl_easy_perform", c.easy_perform, l.why) && ok;
    ok = find(handle, "curl_easy_getinfo", c.easy_getinfo, l.why) && ok;
    ok = find(handle, "curl_easy_cleanup", c.easy_cleanup, l.why) && ok;
    ok = find(handle, "curl_easy_strerror", c.easy_strerror, l.why) && ok;
    ok = find(handle, "curl_slist_append", c.slist_append, l.why) && ok;
    ok = find(handle, "curl_slist_free_all", c.slist_free_all, l.why) && ok;
    ok = find(handle, "curl_mime_init", c.mime_init, l.why) && ok;
    ok = find(handle, "curl_mime_free", c.mime_free, l.why) && ok;
    ok = find(handle, "curl_mime_addpart", c.mime_addpart, l.why) && ok;
    ok = find(handle, "curl_mime_name", c.mime_name, l.why) && ok;
    ok = find(handle, "curl_mime_data", c.mime_data, l.why) && ok;
    ok = find(handle, "curl_mime_filedata", c.mime_filedata, l.why) && ok;
    l.ok = ok;
    return l;
}

}  // namespace

const CurlLibrary* curlLibrary(std::string* why) {
    static const Loaded loaded = load();  // once, safely from any thread
    if (!loaded.ok && why) *why = loaded.why;
    // The table is static: callers keep the pointer and never free it.
    return loaded.ok ? &loaded.calls : nullptr;
}
