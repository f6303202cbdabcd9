/*
 * Checks how Windows library names become shared object names, how a failed load is reported,
 * which codes and sizes Signature gives for function types, and that an ExportList grows without
 * loss.
 */
#include "platform/Loader.h"

#include <gtest/gtest.h>

using namespace orvane::platform;

TEST(Loader, LibraryFileNames)
{
    EXPECT_EQ(libraryFileName("KORB2000.DLL"), "libkorb2000.so");
    EXPECT_EQ(libraryFileName("Zipbridge.dll"), "libzipbridge.so");
    // A name already in the final form passes unchanged; one without an extension still gets both
    // "lib" and ".so".
    EXPECT_EQ(libraryFileName("libkorb2000.so"), "libkorb2000.so");
    EXPECT_EQ(libraryFileName("korb2000x"), "libkorb2000x.so");
}

TEST(Loader, MissingLibraryIsAnErrorNotACrash)
{
    std::string error;
    EXPECT_EQ(Library::load("NOSUCHLIB.DLL", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(Loader, SignaturesOfTypes)
{
    EXPECT_STREQ((orvane::Signature<int(const char*, char*, int*)>::code), "istp");
    // Each pointer counts as 4 bytes whatever the host's pointer size: 3 * 4 = 12. The result type
    // adds nothing.
    EXPECT_EQ((orvane::Signature<int(const char*, char*, int*)>::argBytes), 12);
    EXPECT_EQ((orvane::Signature<double(double)>::argBytes), 8);
    EXPECT_STREQ((orvane::Signature<void()>::code), "v");
}

TEST(ExportList, KeepsEveryExportInOrder)
{
    // Far more than any library has today: nothing past a fixed size may be dropped.
    constexpr int Many = 5000;
    // One address per entry, so a lost or swapped entry shows.
    static int functions[Many];
    orvane::ExportList list;
    for (int i = 0; i < Many; ++i)
        ASSERT_TRUE(list.add("Name", i, "v", &functions[i]));
    ASSERT_EQ(list.count(), Many);
    EXPECT_EQ(list.entries()[0].function, &functions[0]);
    EXPECT_EQ(list.entries()[Many - 1].argBytes, Many - 1);
    EXPECT_EQ(list.entries()[Many - 1].function, &functions[Many - 1]);
}
