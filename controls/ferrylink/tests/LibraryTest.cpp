/*
 * Loads FERRYLINK.DLL through the platform's loader and checks what it exports. One test resolves
 * each name in decorated and plain form and calls a function through the resolved address; the
 * other checks that nothing beyond the exports is visible. Each test loads the library for itself
 * and stops at once if that fails.
 */
#include "platform/Loader.h"
#include "testsupport/LibraryChecks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using orvane::platform::Library;

namespace {

std::unique_ptr<Library> ferrylinkLibrary() { return orvane::test::loadLibrary("FERRYLINK.DLL"); }

} // namespace

TEST(FerrylinkLibrary, ExportsResolveByDecoratedName)
{
    auto lib = ferrylinkLibrary();
    ASSERT_TRUE(lib);
    // The list below holds 36 names too. A new export has to be added to both, since the count is
    // what reveals an export absent from the list.
    EXPECT_EQ(lib->exportCount(), 36);
    const char* decorated[] = {
        "_FTPOpenSyncConnectionX@28",
        "_FTPOpenSyncConnectionX_Passive@28",
        "_FTPOpenConnection@20",
        "_FTPOpenConnection_Passive@20",
        "_FTPCloseConnection@4",
        "_FTPDownLoadFile@12",
        "_FTPDownLoadFileNC@12",
        "_FTPStoreFile@12",
        "_FTPDelFile@8",
        "_FTPFileExists@8",
        "_FTPGetFileSize@8",
        "_FTPGetFileDateTime@28",
        "_FTPGetCurDir@8",
        "_FTPSetCurDir@8",
        "_FTPCreateDir@8",
        "_FTPRemoveDir@8",
        "_FTPListDir@20",
        "_FTPListDirectoriesInDir@16",
        "_FTPGetExtendedErrorMsg@4",
        "_KORBNETGetLastError@0",
        "_ValidIPv4Number@4",
        "_IsInternetConnection@0",
        "_OpenInternetConnection@0",
        "_GetInternetConnectionType@0",
        "_DownloadFileFromURL@8",
        "_GetIEVersionNumber@12",
        "_IsInternetExplorer4Installed@0",
        "_IsInternetExplorer5Installed@0",
        "_IsInternetExplorer6Installed@0",
        "_IsInternetExplorer7Installed@0",
        "_IsInternetExplorer8Installed@0",
        "_IsInternetExplorer9Installed@0",
        "_IsInternetExplorer10Installed@0",
        "_IsInternetExplorer11Installed@0",
        "_CreateInternetShortcut@12",
        "_GetStandardHtmlEditor@4",
    };
    for (const char* name : decorated) {
        SCOPED_TRACE(name);
        void* viaTable = lib->resolve(name);
        EXPECT_NE(viaTable, nullptr);
        // Drops the leading underscore and everything from the "@": in "_FTPDelFile@8" the "@" is
        // at index 11, so 10 characters from index 1 give "FTPDelFile".
        std::string plain(name + 1, std::string(name).rfind('@') - 1);
        EXPECT_EQ(lib->resolve(plain), viaTable);
    }
    // Calling through the address shows that the entry leads to the working function, which a
    // non-null pointer alone would not.
    auto valid = lib->bind<std::int32_t(const char*)>("_ValidIPv4Number@4");
    ASSERT_TRUE(valid);
    EXPECT_EQ(valid("10.0.0.1"), -1);
    orvane::test::expectExportsResolveByBothNames(*lib);
}

TEST(FerrylinkLibrary, OnlyTheExportsAreVisible)
{
    auto lib = ferrylinkLibrary();
    ASSERT_TRUE(lib);
    orvane::test::expectOnlyExportsVisible(*lib);
}
