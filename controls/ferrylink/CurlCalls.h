#pragma once
// libcurl, loaded when the first Internet function runs: a program that links Ferrylink's
// functions but never goes online does not load it (nor the two dozen libraries it needs).
#include <curl/curl.h>

#include <string>

namespace ferrylink {

// The libcurl functions Ferrylink calls.
struct CurlCalls {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// The system's libcurl (ABI 4).
inline constexpr char CurlLibrary[] = "libcurl.so.4";

// Loads `file` and finds every function; false with the loader's message in `error` when the
// file or one of the functions is missing. The library stays loaded.
bool loadCurl(const char* file, CurlCalls& calls, std::string& error);

// The process's libcurl, loaded and set up at the first call; null when it cannot be loaded
// (said once on standard error).
const CurlCalls* curlCalls();

} // namespace ferrylink
