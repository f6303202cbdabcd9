#include "editor/project/ProjectNameFields.h"
#include "editor/project/MainFormState.h"

#include "editor/project/ProjectOptionsData.h"
#include "editor/project/ProjectStateData.h"
#include "platform/Messages.h"
#include "testsupport/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace P = orvane::platform;
QString q(const char* s) { return QString::fromUtf8(s); }

const char* const Invalid = "The main destination folder is invalid!";
const char* const DriveOnly =
    "The main destination folder must contain a folder! Specifying only a drive letter is not allowed.";
const char* const Bitness = "The %PROGRAMFILES32 and %PROGRAMFILES64 variables can not be used with the main "
                            "destination folder! Only the %PROGRAMFILES variable is allowed.";
const char* const OnlyThese =
    "You can only use the variables %PROGRAMFILES, %MYDOCUMENTS, %MYPICTURES, %APPDATADIR, %APPDATADIR_ALLUSERS, "
    "%REG1, %REG2, %REG3, %REG4 or %REG5 in the main destination folder! No other variables are allowed!";

TEST(MainFolder, ShortForms)
{
    // The whole text must match exactly, including case: one letter more, as in %PRO, or lower
    // case gives no expansion. The result ends in a backslash so that a subfolder can be typed
    // straight on; the check on leaving the field strips it again.
    const struct {
        const char* typed;
        std::optional<const char*> becomes;
    } cases[] = {{"%PR", "%PROGRAMFILES\\"}, {"%MY", "%MYDOCUMENTS\\"}, {"%pr", std::nullopt},
                 {"%PRO", std::nullopt},     {"%Pr", std::nullopt},     {"PR%", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QString> got = ov::MainForm::MainFolderShortForm(q(c.typed));
        ASSERT_EQ(got.has_value(), c.becomes.has_value());
        if (got) {
            EXPECT_EQ(*got, q(*c.becomes));
        }
    }
}

TEST(MainFolder, Check)
{
    struct Case {
        const char* typed;
        const char* result;
        std::vector<std::pair<const char*, const char*>> messages; // text, title
    };
    // Spaces at the ends and a trailing backslash are removed, and slashes become backslashes. A
    // drive directly before a variable is dropped, but D:\Apps\%MYDOCUMENTS keeps its drive
    // because a folder comes between. Variable names are case-sensitive. A bad variable is
    // reported and the text stays, while a bad folder empties the field. The input %: triggers
    // both, variable message first, which shows that the folder check still runs after a variable
    // complaint.
    const Case cases[] = {
        {"%PROGRAMFILES\\", "%PROGRAMFILES", {}},
        {"  D:\\Apps\\Tool\\  ", "D:\\Apps\\Tool", {}},
        {"C:\\%PROGRAMFILES\\MyApp", "%PROGRAMFILES\\MyApp", {}},
        {"c:/%ProgramFiles/MyApp/", "%ProgramFiles\\MyApp", {{OnlyThese, "Bad variable"}}},
        {"C:\\%APPDATADIR_ALLUSERS\\X", "%APPDATADIR_ALLUSERS\\X", {}},
        {"D:\\Apps\\%MYDOCUMENTS", "D:\\Apps\\%MYDOCUMENTS", {}},
        {"C:\\Apps\\\\Tool", "", {{Invalid, "Bad folder"}}},
        {"C:\\Apps//Tool", "", {{Invalid, "Bad folder"}}},
        {"C:\\", "", {{DriveOnly, "Bad folder"}}},
        {"C:", "", {{DriveOnly, "Bad folder"}}},
        {"%PROGRAMFILES64\\App", "%PROGRAMFILES64\\App", {{Bitness, "Bad variable"}}},
        {"%PROGRAMFILES32\\App\\", "%PROGRAMFILES32\\App", {{Bitness, "Bad variable"}}},
        {"%REG3\\App", "%REG3\\App", {}},
        {"%APPDATADIR_ALLUSERS\\App", "%APPDATADIR_ALLUSERS\\App", {}},
        {"%WINDIR\\App", "%WINDIR\\App", {{OnlyThese, "Bad variable"}}},
        {"%:", "", {{OnlyThese, "Bad variable"}, {DriveOnly, "Bad folder"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new box for each case keeps the message count to what this one call shows.
        uitest::ScriptedMessages box;
        ov::mainForm().tDestinationDirectory = q(c.typed);
        // The handler both returns the cleaned folder and writes it to the form, and the two must
        // agree.
        EXPECT_EQ(ov::MainForm::tDestinationDirectory_LostFocus(), q(c.result));
        EXPECT_EQ(ov::mainForm().tDestinationDirectory, q(c.result));
        // Stops the test on a count mismatch, because the loop below indexes box.messages by the
        // expected count.
        ASSERT_EQ(box.messages.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(box.messages[i].text, c.messages[i].first);
            EXPECT_EQ(box.messages[i].title, c.messages[i].second);
            EXPECT_EQ(box.messages[i].flags, unsigned(P::MbOk | 0x30));
        }
    }
}

TEST(ProjectName, LeavingTheField)
{
    // An answer of 0 means that no question is expected, so none is scripted. The result focusBack
    // tells the caller to return the focus to the field, and typedAfter is the state of the typed
    // flag once the handler is done.
    struct Case {
        const char* name;
        bool startupDone;
        bool typed;
        bool focusInMainForm;
        const char* projectName;
        const char* group;
        int answer;
        const char* groupAfter;
        bool focusBack;
        bool typedAfter;
        std::vector<const char*> titles;
    };
    // The question appears only when the name was typed, differs from the group and the group is
    // not empty; Yes copies the name to the group, No leaves it. A backslash sends the focus back
    // and keeps the flag, so the next leave checks again. Leaving for another window or before
    // start-up is done also keeps the flag, but without any message.
    const Case cases[] = {
        {"renamed, Yes", true, true, true, "New", "Old", P::IdYes, "New", false, false, {"Orvane"}},
        {"renamed, No", true, true, true, "New", "Old", P::IdNo, "Old", false, false, {"Orvane"}},
        {"same as the group", true, true, true, "Same", "Same", 0, "Same", false, false, {}},
        {"no group", true, true, true, "New", "", 0, "", false, false, {}},
        {"backslash", true, true, true, "A\\B", "Old", 0, "Old", true, true, {"Bad character found"}},
        {"not typed", true, false, true, "New", "Old", 0, "Old", false, false, {}},
        {"focus in another window", true, true, false, "New", "Old", 0, "Old", false, true, {}},
        {"before start-up is done", false, true, true, "New", "Old", 0, "Old", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::ScriptedMessages box;
        if (c.answer) box.answers = {c.answer};
        ov::mainForm().tProjectName = q(c.projectName);
        ov::optionsData().sProgramGroup = q(c.group);
        // The flag is global and some cases leave it set, which would make the untyped case behave
        // as typed.
        ov::mainForm().bProjectNameTyped = false;
        // Start-up counts as done here even in the case where it is not, so the flag is set and
        // that case tests the handler for leaving the field alone.
        if (c.typed) ov::MainForm::tProjectName_KeyDown(true);
        EXPECT_EQ(ov::MainForm::tProjectName_LostFocus(c.startupDone, c.focusInMainForm), c.focusBack);
        EXPECT_EQ(ov::optionsData().sProgramGroup, q(c.groupAfter));
        EXPECT_EQ(ov::mainForm().bProjectNameTyped, c.typedAfter);
        ASSERT_EQ(box.messages.size(), c.titles.size());
        for (std::size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(box.messages[i].title, c.titles[i]);
    }
    // A key before start-up is done marks nothing.
    ov::mainForm().bProjectNameTyped = false;
    ov::MainForm::tProjectName_KeyDown(false);
    EXPECT_FALSE(ov::mainForm().bProjectNameTyped);
}

} // namespace
