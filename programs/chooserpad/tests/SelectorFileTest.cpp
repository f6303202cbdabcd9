/*
 * Checks two helpers of the selector file code: the mapping from errno values to message numbers,
 * and the cutting of a path down to its folder.
 */
#include "programs/chooserpad/SelectorFile.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using namespace chooserpad;

TEST(SelectorFile, SystemErrorsMapToTheMessageNumbers)
{
    // EIO and EISDIR are expected back unchanged, as errors without a message number of their own.
    const struct {
        int systemError;
        int number;
    } cases[] = {
        {EACCES, ErrPathFileAccess},
        {EPERM, ErrPathFileAccess},
        {EROFS, ErrPathFileAccess},
        {ENOENT, ErrPathNotFound},
        {ENOTDIR, ErrPathNotFound},
        {ENOSPC, ErrDiskFull},
        {EDQUOT, ErrDiskFull},
        {EIO, EIO},
        {EISDIR, EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemError);
        EXPECT_EQ(errorNumber(c.systemError), c.number);
    }
}

TEST(SelectorFile, ExtractDirTakesTheTextBeforeTheLastBackslash)
{
    EXPECT_EQ(ExtractDir(QStringLiteral("C:\\CD\\Setup\\Selector.sel")), QStringLiteral("C:\\CD\\Setup"));
    // The backslash itself is dropped even after a drive.
    EXPECT_EQ(ExtractDir(QStringLiteral("D:\\Selector.sel")), QStringLiteral("D:"));
    EXPECT_EQ(ExtractDir(QStringLiteral("Selector.sel")), QString());
}

} // namespace
