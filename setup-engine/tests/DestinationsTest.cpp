// The engine expands a destination by the rule the builder checks (DestinationVariables.h):
// what the rule accepts the engine places, what it refuses the engine refuses with its reason.
#include "setup-engine/Destinations.h"
#include "setup-engine/DestinationVariables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace ovsetup;

// Runs one table of destinations through both the shared rule, destvars::read, and the engine's
// Destinations::folder, and demands that the two agree on what is placed and what is refused. The
// options parsed from SetupInf give the variables their values and are shared by two Destinations
// objects, one with a target folder and one without. A row is tried against both, so a refusal
// must not depend on where the files would go.
const char* const SetupInf =
    "[InstallDirectories]\r\nDestinationDirectory = %PROGRAMFILES\\Hello\r\n"
    "[FileComponents]\r\nCompDir2 = Extras\r\n"
    "[Version]\r\nCompanyName = Tarn\r\nProductName = Hello\r\n"
    "[RegPrivateVar]\r\nReg1 = HKEY_CURRENT_USER\\Software\\Tarn::Plugins\r\nReg2 = \r\n-(EOF)-\r\n";

TEST(Destinations, ExpandByTheRuleTheBuilderChecks)
{
    struct Case {
        const char* destination;
        const char* below;  // the folder below the target; "" when refused
        const char* shown;  // without a target folder; "" to skip
        const char* reason; // "" when placed
    };
    // A folder variable may only open a destination, while text variables may follow it:
    // "%DESTDIR\%COMPANY %PRODUCTNAME" becomes the folder DESTDIR, then "Tarn Hello".
    // "%DESTDIR\%SYSDIR" is refused because a second folder variable comes after the beginning.
    const Case cases[] = {
        {"%DESTDIR\\Bin", "DESTDIR/Bin", "C:\\Program Files (x86)\\Hello\\Bin", ""},
        {"Bin", "DESTDIR/Bin", "C:\\Program Files (x86)\\Hello\\Bin", ""},
        {"%COMPDIR2", "COMPDIR2", "C:\\Program Files (x86)\\Hello\\Extras", ""},
        {"%SYSDIR32", "SYSDIR32", "C:\\Windows\\SysWOW64", ""},
        {"%SYSDIR64\\x", "SYSDIR64/x", "C:\\Windows\\System32\\x", ""},
        {"%APPDATADIR_ALLUSERS", "APPDATADIR_ALLUSERS", "C:\\ProgramData", ""},
        {"%DESTDIR\\%COMPANY %PRODUCTNAME", "DESTDIR/Tarn Hello", "C:\\Program Files (x86)\\Hello\\Tarn Hello", ""},
        {"%DESTDIR\\100%", "DESTDIR/100%", "C:\\Program Files (x86)\\Hello\\100%", ""},
        // A user variable the package defines is a registry value this stand-in reads as empty.
        {"%DESTDIR\\%REG1\\x", "DESTDIR/x", "C:\\Program Files (x86)\\Hello\\x", ""},
        {"%FOO\\x", "", "", "holds the variable %FOO, which this setup does not know"},
        {"%\\x", "", "", "begins with \"%\" but with no variable"},
        {"%APPDIRX\\x", "", "", "holds the variable %APPDIRX, which"},
        {"%DESTDIRX\\x", "", "", "holds the variable %DESTDIRX, which"},
        {"%destdir\\x", "", "", "holds the variable %destdir, which"},
        {"%DESTDIR\\%SYSDIR", "", "", "holds the folder variable %SYSDIR after its beginning"},
        {"\\%WINDIR", "", "", "holds the folder variable %WINDIR after its beginning"},
        {"%DESTDIR\\%REG2", "", "", "holds the user variable %REG2, which the project does not define"},
    };
    std::string error;
    const auto options = SetupOptions::parse(SetupInf, error);
    ASSERT_TRUE(options) << error;
    const fs::path target = "/nonexistent-target";
    const Destinations below(*options, target);
    const Destinations onWindows(*options, std::nullopt);
    // Must stay in step with SetupInf: Reg1 has a value there and Reg2 is empty, so only the first
    // flag is true. Otherwise the rule and the engine would judge different projects.
    const destvars::UserDefined userDefined{true, false, false, false, false};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        EXPECT_EQ(destvars::read(c.destination, userDefined).fault == destvars::Fault::None, *c.reason == 0);
        for (const Destinations* destinations : {&below, &onWindows}) {
            // Cleared before the call, since a message left by the other object would satisfy the
            // search for the reason below.
            error.clear();
            const auto place = destinations->folder(c.destination, error);
            if (*c.reason) {
                EXPECT_FALSE(place);
                EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            } else if (!place) {
                ADD_FAILURE() << error;
            } else if (destinations == &below) {
                EXPECT_EQ(place->native, target / c.below);
            } else if (*c.shown) {
                EXPECT_EQ(place->shown, c.shown);
            }
        }
    }
}

} // namespace
