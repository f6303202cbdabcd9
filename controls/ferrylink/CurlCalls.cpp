/*
 * Binds libcurl's functions at run time through the dynamic loader and keeps one table of their
 * addresses for the process. The first call of curlCalls runs loadCurl, which opens the library,
 * looks up each name with find and hands the table over once it is complete; global_init then runs
 * before the table is given out. Callers have to test the returned pointer for null.
 */
#include "CurlCalls.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace ferrylink {

namespace {

template <typename Fn> bool find(void* library, const char* name, Fn& out, std::string& error)
{
    out = reinterpret_cast<Fn>(dlsym(library, name));
    if (!out) error = std::string(name) + " is missing in libcurl";
    return out != nullptr;
}

} // namespace

bool loadCurl(const char* file, CurlCalls& calls, std::string& error)
{
    void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : std::string(file) + ": cannot be loaded";
        return false;
    }
    // Filled apart from calls, so a failed load leaves the caller's table as it was. The && chain
    // stops at the first missing name, which is the one error reports.
    CurlCalls found;
    const bool complete = find(library, "curl_global_init", found.global_init, error) &&
                          find(library, "curl_easy_init", found.easy_init, error) &&
                          find(library, "curl_easy_setopt", found.easy_setopt, error) &&
                          find(library, "curl_easy_perform", found.easy_perform, error) &&
                          find(library, "curl_easy_getinfo", found.easy_getinfo, error) &&
                          find(library, "curl_easy_reset", found.easy_reset, error) &&
                          find(library, "curl_easy_cleanup", found.easy_cleanup, error) &&
                          find(library, "curl_slist_append", found.slist_append, error) &&
                          find(library, "curl_slist_free_all", found.slist_free_all, error);
    if (!complete) {
        dlclose(library);
        return false;
    }
    calls = found;
    return true;
}

const CurlCalls* curlCalls()
{
    static CurlCalls calls;
    static bool loaded = false;
    static std::once_flag once;
    // A failed load counts as done too: later calls return null without trying again.
    std::call_once(once, [] {
        std::string error;
        loaded = loadCurl(CurlLibrary, calls, error);
        if (loaded)
            calls.global_init(CURL_GLOBAL_DEFAULT);
        else
            std::fprintf(stderr, "ferrylink: the Internet functions need %s: %s\n", CurlLibrary, error.c_str());
    });
    return loaded ? &calls : nullptr;
}

} // namespace ferrylink
