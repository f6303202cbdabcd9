#include "controls/ferrylink/CurlCalls.h"

#include <gtest/gtest.h>

#include <string>

using ferrylink::CurlCalls;

// The system's library gives every function; a missing file or a library without them gives
// the loader's reason and leaves the calls as they were.
TEST(CurlCalls, LoadsEveryFunctionOrSaysWhyNot)
{
    CurlCalls calls;
    std::string error;
    ASSERT_TRUE(ferrylink::loadCurl(ferrylink::CurlLibrary, calls, error)) << error;
    for (const void* fn :
         {reinterpret_cast<const void*>(calls.global_init), reinterpret_cast<const void*>(calls.easy_init),
          reinterpret_cast<const void*>(calls.easy_setopt), reinterpret_cast<const void*>(calls.easy_perform),
          reinterpret_cast<const void*>(calls.easy_getinfo), reinterpret_cast<const void*>(calls.easy_reset),
          reinterpret_cast<const void*>(calls.easy_cleanup), reinterpret_cast<const void*>(calls.slist_append),
          reinterpret_cast<const void*>(calls.slist_free_all)})
        EXPECT_NE(fn, nullptr);

    const struct {
        const char* file;
        const char* reason; // part of the error
    } failures[] = {
        {"libcurl-not-there.so.4", "libcurl-not-there.so.4"},
        {"libc.so.6", "curl_global_init is missing"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.file);
        CurlCalls none;
        error.clear();
        EXPECT_FALSE(ferrylink::loadCurl(f.file, none, error));
        EXPECT_NE(error.find(f.reason), std::string::npos) << error;
        EXPECT_EQ(none.easy_init, nullptr);
    }
    EXPECT_NE(ferrylink::curlCalls(), nullptr);
}
