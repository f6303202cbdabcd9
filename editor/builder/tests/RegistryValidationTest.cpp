#include "editor/builder/RegistryValidation.h"
#include "editor/project/MainFormState.h"

#include <gtest/gtest.h>

namespace {

namespace R = ov::RegistryValidation;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(RegistryValidation, RootKeyAtTheStartOfASubKey)
{
    const struct {
        const char* text;
        bool startsWithRoot;
    } cases[] = {
        {"HKEY_USERS\\x", true},
        {"\\HKEY_USERS\\x", true},         // as the box shows it after leaving
        {"   \\HKEY_DYN_DATA", true},      // blanks trimmed first
        {"HKEY_CLASSES_ROOTX\\a", true},   // begins with the name, whatever follows
        {"hkey_users\\x", false},          // exact case
        {"\\\\HKEY_USERS\\x", false},      // only one backslash in front
        {"\\SOFTWARE\\HKEY_USERS", false}, // a root name further on
        {"", false},
        {"\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(R::StartsWithRootKey(q(c.text)), c.startsWithRoot);
    }
    EXPECT_EQ(R::RootNames(), (QStringList{q("HKEY_CLASSES_ROOT"), q("HKEY_CURRENT_USER"), q("HKEY_LOCAL_MACHINE"),
                                           q("HKEY_USERS"), q("HKEY_CURRENT_CONFIG"), q("HKEY_DYN_DATA")}));
}

TEST(RegistryValidation, DoubledRootKeyLines)
{
    const struct {
        const char* text;
        qint16 line; // 0: none
    } cases[] = {
        {"HKEY_USERS\\HKEY_USERS", 1},
        {"a\r\n   \\HKEY_LOCAL_MACHINE\\HKEY_LOCAL_MACHINE\\x", 2},
        {"HKEY_LOCAL_MACHINE\\HKEY_CURRENT_USER\\x", 0},                    // two different roots
        {"DELETE=HKEY_USERS\\HKEY_USERS\\x", 0},                            // not at the start
        {"HKEY_USERS\\\\HKEY_USERS", 0},                                    // two backslashes between
        {"hkey_users\\hkey_users", 0},                                      // exact case
        {"x\r\nHKEY_USERS\\HKEY_USERS\r\nHKEY_DYN_DATA\\HKEY_DYN_DATA", 2}, // the first of two
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ov::mainForm().editRegistryList = q(c.text);
        qint16 line = -1;
        EXPECT_EQ(R::FindDoubleRootKeyLine(line), c.line != 0);
        EXPECT_EQ(line, c.line);
    }
}

} // namespace
