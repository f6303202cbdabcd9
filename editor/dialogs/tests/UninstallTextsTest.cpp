/*
 * Checks that the uninstall dialog's title and text come from the language file chosen in the
 * project options, and that the preview puts the project name into them. The folder and the file
 * name are shared state that ReadUninstallTexts takes without arguments, so both are set before
 * each read.
 */
#include "editor/dialogs/UninstallTexts.h"
#include "editor/builder/BuildJob.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

namespace {

namespace D = ov::DialogBoxes;

TEST(UninstallTexts, ReadFromTheProjectsLanguageFile)
{
    ov::buildEnvironment().sLanguageFilesDir = ov::text::windowsPathOf(orvane::test::testDir() / "Language");
    // Both values are longer than what is kept: 100 characters of title come back as 79, and 600
    // of text as 511.
    const std::string longTitle(100, 'T');
    const std::string longText(600, 'x');
    // The Title under [Setup] must not be picked up, and the blanks around "=" do not belong to
    // the value. The lower-case names in LONG.LNG show that letter case does not matter.
    orvane::test::writeFile("Language/FULL.LNG", "[Setup]\r\nTitle = wrong\r\n[UnInstall]\r\nTitle = Remove %s\r\n"
                                                 "Text1 = Do you want to remove %s and all its parts?\r\n");
    orvane::test::writeFile("Language/LONG.LNG",
                            "[uninstall]\r\ntitle=" + longTitle + "\r\ntext1=" + longText + "\r\n");
    orvane::test::writeFile("Language/NONE.LNG", "[Setup]\r\nTitle = Setup\r\n");
    // The byte F6 is an o with two dots in the Western Windows code page and is not valid UTF-8
    // here, so the file must be read as ANSI text.
    orvane::test::writeFile("Language/ANSI.LNG", "[UnInstall]\r\nTitle = Entfernen\r\nText1 = L\xF6schen von %s\r\n");
    const struct {
        const char* file;
        QString title, text;
    } cases[] = {
        {"FULL.LNG", QStringLiteral("Remove %s"), QStringLiteral("Do you want to remove %s and all its parts?")},
        {"LONG.LNG", QString(79, u'T'), QString(511, u'x')},
        {"NONE.LNG", QString(), QString()},
        {"MISSING.LNG", QString(), QString()},
        {"", QString(), QString()},
        {"ANSI.LNG", QStringLiteral("Entfernen"), QString::fromUtf8("L\xC3\xB6schen von %s")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A missing file and an empty name both give empty texts.
        ov::optionsData().sLanguageFile = QString::fromUtf8(c.file);
        const D::UninstallTexts t = D::ReadUninstallTexts();
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.text, c.text);
    }
}

TEST(UninstallTexts, PreviewPutsTheProjectNameInEveryPlaceholder)
{
    // The name is trimmed, and a blank one becomes "Application Name", with angle brackets in the
    // sentence but not in the label. Only a lower-case %s is a placeholder.
    const struct {
        const char* text;
        const char* name;
        const char* label;
        const char* shown;
    } cases[] = {
        {"Remove %s and %s?", "  My App ", "My App", "Remove My App and My App?"},
        {"Remove %s?", "", "Application Name", "Remove <Application Name>?"},
        {"Remove %s?", "   ", "Application Name", "Remove <Application Name>?"},
        {"Remove %S and %d?", "App", "App", "Remove %S and %d?"},
        {"%s%s", "A", "A", "AA"},
        {"", "App", "App", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const D::UninstallPreviewTexts t =
            D::uninstallPreviewTexts(QString::fromUtf8(c.text), QString::fromUtf8(c.name));
        EXPECT_EQ(t.labAppName, QString::fromUtf8(c.label));
        EXPECT_EQ(t.sText, QString::fromUtf8(c.shown));
    }
}

} // namespace
