#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl's calls the game makes, found in the shared library when first asked for: the
// library and its TLS stack are loaded only by a run that sends a request or checks an address,
// not by every start.
struct CurlLibrary {
    CURLcode (*global_init)(long flags);
    const char* (*easy_strerror)(CURLcode code);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL* easy);
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
    curl_slist* (*slist_append)(curl_slist* list, const char* text);
    void (*slist_free_all)(curl_slist* list);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM* multi);
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
    const char* (*multi_strerror)(CURLMcode code);
    CURLMcode (*multi_perform)(CURLM* multi, int* running);
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued);
    CURLU* (*url)();
    void (*url_cleanup)(CURLU* url);
    CURLUcode (*url_set)(CURLU* url, CURLUPart part, const char* text, unsigned int flags);
    CURLUcode (*url_get)(const CURLU* url, CURLUPart part, char** text, unsigned int flags);
    void (*free)(void* p);

    // The library (the system's, or the file named), loaded and started (curl_global_init) on
    // the first call for it from any thread; null when it cannot be, with the reason in `why`
    // when given. Kept for the run.
    static const CurlLibrary* Get(std::string* why = nullptr, const std::string& file = {});
};

}  // namespace engine
