/*
 * Checks the string logic behind the registry dialogs: proposing a sub key, checking the input,
 * and building the line that goes into the text. In the add dialog the data flows from the chosen
 * root to the sub key box, then through CheckOK, and an accepted set of fields goes on to KeyLine.
 * Deleting works likewise with its own check and a DELETE= line. Refusals come back as values with
 * text, title, icon and focus, so no window is needed.
 */
#include "editor/contents/RegistryLines.h"

#include "editor/contents/Say.h"

#include <gtest/gtest.h>

namespace {

namespace L = ov::RegistryLines;
namespace A = ov::DlgAddRegKey;
using A::DataType;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(RegistryLines, AppendingGoesToTheEnd)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "L"}, {"a", "a\r\nL"}, {"a\r\n", "a\r\n\r\nL"}, // a text ending with a line break gets an empty line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = q(c.text);
        // The break goes before the new line, not after it, so the text ends without one.
        L::AppendLine(text, q("L"));
        EXPECT_EQ(text, q(c.expected));
    }
}

TEST(RegistryLines, SubKeyBoxFollowsTheRootAndGetsItsBackslash)
{
    const struct {
        const char* root;
        const char* subKey;
        const char* after;
    } roots[] = {
        {"HKEY_LOCAL_MACHINE", "", "\\SOFTWARE\\"},
        {"HKEY_CURRENT_USER", "", "\\SOFTWARE\\"},
        {"HKEY_CURRENT_USER", "\\x", "\\x"},
        {"HKEY_USERS", "\\SOFTWARE\\", ""},
        {"HKEY_CLASSES_ROOT", "\\SOFTWARE\\", ""},
        {"HKEY_CLASSES_ROOT", "\\SOFTWARE\\x", "\\SOFTWARE\\x"},
        {"HKEY_CURRENT_CONFIG", "\\SOFTWARE\\", "\\SOFTWARE\\"},
        {"HKEY_DYN_DATA", "", ""},
    };
    for (const auto& c : roots) {
        SCOPED_TRACE(std::string(c.root) + " " + c.subKey);
        EXPECT_EQ(L::SubKeyAfterRootChosen(q(c.root), q(c.subKey)), q(c.after));
    }
    EXPECT_EQ(L::SubKeyAfterLeaving(q("SOFTWARE\\Foo")), q("\\SOFTWARE\\Foo"));
    EXPECT_EQ(L::SubKeyAfterLeaving(q("\\x")), q("\\x"));
    // An empty box stays empty; a lone backslash would name the whole root.
    EXPECT_EQ(L::SubKeyAfterLeaving(QString()), QString());
}

TEST(RegistryLines, AddDialogChecksInOrder)
{
    const QString noSubKey = q("No sub key is specified!");
    const QString badSubKey = q("You have specified a root key in the 'Sub key' text box. The root key is already "
                                "specified via the 'HKEY' combo box so you don't need to enter it at 'Sub key'.");
    const QString badNumber = q("The text entered at 'Data' is not a valid number!");
    const QString badBinary = q("The text entered at 'Data' is not a valid binary value! A binary value uses "
                                "hexadecimal values delimited with spaces. For example: 'A2 FF 32'.");
    // Sub key checks come before data checks: \HKEY_USERS\x with the bad number x reports the sub
    // key. The root name is matched in capitals only, as is %JULIANDAY. A DWORD must lie between
    // -2147483648 and 2147483647 and is written as typed, plus sign included. Binary data must be
    // pairs parted by single spaces; ZZ QQ passes, as the check looks at the shape. Outer spaces
    // and a closing backslash do not reach the line.
    const struct {
        const char* subKey;
        DataType type;
        const char* data;
        const QString* message; // nullptr: accepted
        const char* line;       // with name "N" and root HKEY_CURRENT_USER
    } cases[] = {
        {"   ", DataType::String, "", &noSubKey, ""},
        {"\\", DataType::String, "", &noSubKey, ""}, // would name the whole root
        {"\\HKEY_USERS\\x", DataType::Dword, "x", &badSubKey, ""},
        {" \\hkey_users\\x ", DataType::String, "v", nullptr, "HKEY_CURRENT_USER\\hkey_users\\x :: N=\"v\""},
        {"\\A", DataType::Dword, "", &badNumber, ""},
        {"\\A", DataType::Dword, "2147483648", &badNumber, ""},
        {"\\A", DataType::Dword, "-2147483649", &badNumber, ""},
        {"\\A", DataType::Dword, "99999999999999999999", &badNumber, ""},
        {"\\A", DataType::Dword, "1 2", &badNumber, ""},
        {"\\A", DataType::Dword, "-", &badNumber, ""},
        {"\\A", DataType::Dword, "%julianday", &badNumber, ""},
        {"\\A", DataType::Dword, "-2147483648", nullptr, "HKEY_CURRENT_USER\\A :: N=-2147483648"},
        {"\\A", DataType::Dword, "+2147483647", nullptr, "HKEY_CURRENT_USER\\A :: N=+2147483647"},
        {"\\A", DataType::Dword, "-5", nullptr, "HKEY_CURRENT_USER\\A :: N=-5"},
        {"\\A", DataType::Dword, "%JULIANDAY", nullptr, "HKEY_CURRENT_USER\\A :: N=%JULIANDAY"},
        {"\\A", DataType::Binary, " A2 FF 32 ", nullptr, "HKEY_CURRENT_USER\\A :: N=!A2 FF 32"},
        {"\\A", DataType::Binary, "", nullptr, "HKEY_CURRENT_USER\\A :: N=!"},
        {"\\A", DataType::Binary, "ZZ QQ", nullptr, "HKEY_CURRENT_USER\\A :: N=!ZZ QQ"},
        {"\\A", DataType::Binary, "A2FF", &badBinary, ""},
        {"\\A", DataType::Binary, "A2 FF3", &badBinary, ""},
        {"\\A", DataType::Binary, "A", &badBinary, ""},
        {"\\A", DataType::Binary, "A2  FF", &badBinary, ""},
        {"\\A\\", DataType::Standard, "abc", nullptr, "HKEY_CURRENT_USER\\A :: N=\"abc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subKey) + " | " + c.data);
        // The order is root, sub key, name, data, type. The same object goes to CheckOK and then
        // KeyLine, as in the dialog.
        A::Fields f{q("HKEY_CURRENT_USER"), q(c.subKey), q("N"), q(c.data), c.type};
        const auto refusal = A::CheckOK(f);
        if (c.message) {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->text, *c.message);
            // Compares addresses, not texts, so table entries must point at the four strings
            // above. Title, icon and focus are derived from which one it is.
            const bool dataCheck = c.message == &badNumber || c.message == &badBinary;
            // True for refusals about the data and false for those about the sub key.
            EXPECT_EQ(refusal->focusValue, dataCheck);
            EXPECT_EQ(refusal->title, dataCheck                ? q("Error")
                                      : c.message == &noSubKey ? q("Information")
                                                               : q("Bad sub key"));
            EXPECT_EQ(refusal->icon,
                      c.message == &badSubKey ? ov::contents::MbIconExclamation : ov::contents::MbIconInformation);
        } else {
            // The message reads through refusal, which works because gtest evaluates it only if
            // the assertion fails, and then a refusal exists.
            ASSERT_FALSE(refusal.has_value()) << refusal->text.toStdString();
            EXPECT_EQ(A::KeyLine(f), q(c.line));
        }
    }
}

TEST(RegistryLines, LinesOfTheThreeButtons)
{
    // The first proposal of HKEY_LOCAL_MACHINE, then Foo\ typed behind it.
    A::Fields f{q("HKEY_LOCAL_MACHINE"), L::SubKeyAfterRootChosen(q("HKEY_LOCAL_MACHINE"), QString()) + q("Foo\\"),
                QString(), q("x"), DataType::String};
    ASSERT_FALSE(A::CheckOK(f).has_value());
    EXPECT_EQ(A::KeyLine(f), q("HKEY_LOCAL_MACHINE\\SOFTWARE\\Foo")); // no name: the key alone

    QString subKey = q("\\SOFTWARE\\Foo");
    EXPECT_FALSE(ov::DlgDeleteRegKey::CheckOK(subKey).has_value());
    EXPECT_EQ(ov::DlgDeleteRegKey::DeleteLine(q("HKEY_CURRENT_USER"), subKey, q("Bar")),
              q("DELETE=HKEY_CURRENT_USER\\SOFTWARE\\Foo :: Bar"));
    // With an empty name the separator is dropped too, and the line names the key itself.
    EXPECT_EQ(ov::DlgDeleteRegKey::DeleteLine(q("HKEY_USERS"), q("\\x\\"), QString()), q("DELETE=HKEY_USERS\\x"));
    // A root name is refused here without a leading backslash too.
    subKey = q("HKEY_USERS\\x");
    EXPECT_TRUE(ov::DlgDeleteRegKey::CheckOK(subKey).has_value());
}

TEST(RegistryLines, TypeChoiceLocksTheName)
{
    const struct {
        DataType type;
        const char* name;
        // The text of the name box and whether it can be edited.
        A::NameBox expected;
    } cases[] = {
        {DataType::Standard, "x", {q("(Standard)"), false}},
        {DataType::String, "(Standard)", {QString(), true}},
        {DataType::Dword, "x", {q("x"), true}},
        {DataType::Binary, "(standard)", {q("(standard)"), true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // (Standard) is fixed while that type is chosen and removed when the type changes to
        // String. The match is exact, so a typed (standard) is kept.
        EXPECT_EQ(A::NameAfterTypeChosen(c.type, q(c.name)), c.expected);
    }
    // Pins both the wording and the order of the names.
    EXPECT_EQ(A::TypeNames(), (QStringList{q("String"), q("Value (DWORD)"), q("Binary data"), q("(Standard)")}));
}

} // namespace
