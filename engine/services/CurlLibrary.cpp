/*
 * Opens libcurl at run time and hands out a table of its functions. CurlLibrary::Get keeps one
 * Loaded per file name and runs Load the first time that name is asked for. Load fills the table
 * through Find and then starts the library. A failure at any of these steps leaves its text in
 * Loaded::error, which Get tests before giving out the table.
 */
#include "engine/services/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace engine {

namespace {

struct Loaded {
    CurlLibrary api{};
    std::string error;  // empty when loaded
};

// F is deduced from the slot, so the symbol is cast to the very type its field declares.
template <typename F>
bool Find(void* handle, const char* name, F& slot, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        error = std::string("libcurl has no ") + name;
        return false;
    }
    slot = reinterpret_cast<F>(symbol);
    return true;
}

Loaded Load(const std::string& file) {
    Loaded out;
    void* handle = nullptr;
    if (!file.empty()) {
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    } else {
        // The ABI has been libcurl.so.4 since 2006; the unversioned name is the development link.
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    }
    if (!handle) {
        // dlerror tells of the latest failure, so after the list of names it speaks of the last
        // one tried.
        const char* reason = dlerror();
        out.error = std::string("libcurl cannot be loaded") + (reason ? std::string(": ") + reason : std::string());
        return out;
    }
    CurlLibrary& c = out.api;
    std::string& e = out.error;
    // The chain stops at the first missing function, so the error names that one and the fields
    // after it stay null.
    const bool all = Find(handle, "curl_global_init", c.global_init, e) && Find(handle, "curl_easy_strerror", c.easy_strerror, e) &&
                     Find(handle, "curl_easy_init", c.easy_init, e) && Find(handle, "curl_easy_cleanup", c.easy_cleanup, e) &&
                     Find(handle, "curl_easy_setopt", c.easy_setopt, e) && Find(handle, "curl_easy_getinfo", c.easy_getinfo, e) &&
                     Find(handle, "curl_slist_append", c.slist_append, e) &&
                     Find(handle, "curl_slist_free_all", c.slist_free_all, e) && Find(handle, "curl_multi_init", c.multi_init, e) &&
                     Find(handle, "curl_multi_cleanup", c.multi_cleanup, e) &&
                     Find(handle, "curl_multi_add_handle", c.multi_add_handle, e) &&
                     Find(handle, "curl_multi_remove_handle", c.multi_remove_handle, e) &&
                     Find(handle, "curl_multi_strerror", c.multi_strerror, e) &&
                     Find(handle, "curl_multi_perform", c.multi_perform, e) &&
                     Find(handle, "curl_multi_info_read", c.multi_info_read, e) && Find(handle, "curl_url", c.url, e) &&
                     Find(handle, "curl_url_cleanup", c.url_cleanup, e) && Find(handle, "curl_url_set", c.url_set, e) &&
                     Find(handle, "curl_url_get", c.url_get, e) && Find(handle, "curl_free", c.free, e);
    // An older libcurl than the one built against lacks some call: the handle stays open, as a
    // library once loaded is kept for the run anyway.
    if (!all) return out;
    if (CURLcode ready = c.global_init(CURL_GLOBAL_DEFAULT); ready != CURLE_OK)
        out.error = std::string("libcurl did not start: ") + c.easy_strerror(ready);
    return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* why, const std::string& file) {
    static std::mutex mutex;
    static std::map<std::string, Loaded> libraries;
    // Held through Load, so a second thread asking meanwhile waits instead of loading the same
    // file twice.
    std::lock_guard lock(mutex);
    auto it = libraries.find(file);
    // A failed load is stored as well: later calls get the same reason without another try.
    if (it == libraries.end()) it = libraries.emplace(file, Load(file)).first;
    const Loaded& loaded = it->second;
    if (!loaded.error.empty()) {
        if (why) *why = loaded.error;
        return nullptr;
    }
    // Stays valid after the lock is released, as a std::map does not move its entries on insertion
    // and none is erased here.
    return &loaded.api;
}

}  // namespace engine
