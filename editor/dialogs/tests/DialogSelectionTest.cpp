/*
 * Checks the selection of dialog boxes in the main form: the defaults, the boxes that exclude each
 * other, the style and the colours. The tests put values straight into mainForm() and then call
 * the handler a click or mouse press would run, so the order of value and handler matters.
 * Handlers also mark the project as changed, which is why bProjectChanged is cleared first where
 * it is checked. One test sends the selection through a project file to see which rules the reader
 * applies.
 */
#include "editor/dialogs/DialogSelection.h"
#include "DialogsCoreTestSupport.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"

#include "editor/dialogs/DialogPictures.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

namespace {

namespace D = ov::DialogBoxes;
using ov::mainForm;
using ov::MainFormState;
using ov::projectData;

using DialogSelection = dialogstest::FreshProject;

// Collects the captions of the ticked rows and compares them in the order of selectionRows(), so a
// moved row fails as well as a wrong default.
TEST_F(DialogSelection, ResetTicksTheDefaultRows)
{
    QStringList ticked;
    // Each row holds a pointer to a member of the form's state, which reads the box that belongs
    // to the caption.
    for (const D::SelectionRow& row : D::selectionRows())
        if (mainForm().*row.value == 1) ticked << QString::fromUtf8(row.caption);
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("Welcome"), QStringLiteral("Destination folder"),
                                   QStringLiteral("Installation completed")}));
    // The uninstall box is on by default but is not among the rows, or its caption would be in the
    // list above; hence a check of its own.
    EXPECT_EQ(mainForm().cUninstallation, 1);
    EXPECT_TRUE(mainForm().oDlgStyleOrvane);
    EXPECT_TRUE(mainForm().oDlgColorSystem);
    EXPECT_EQ(D::fileNamePart(mainForm().sDlgBitmapFilename), QStringLiteral("SetupDef-6.bmp"));
    // The defaults count as an unchanged project, which later tests use after a reset.
    EXPECT_FALSE(projectData().bProjectChanged);
}

// At most one destination box stays ticked after a click on either of them; unticking one does not
// tick the other.
TEST_F(DialogSelection, DestinationBoxesExcludeEachOtherOnClick)
{
    using M = MainFormState;
    // The last row clicks an unrelated box while both destination boxes are ticked. Both stay, so
    // the rule runs only for a click on the pair itself.
    const struct {
        qint16 dest, drive;
        qint16 M::*clicked;
        qint16 value; // the clicked box's value after the click
        qint16 destAfter, driveAfter;
    } cases[] = {
        {1, 0, &M::cDestinationDriveDlg, 1, 0, 1}, {0, 1, &M::cDestinationDlg, 1, 1, 0},
        {1, 0, &M::cDestinationDlg, 0, 0, 0},      {0, 1, &M::cDestinationDriveDlg, 0, 0, 0},
        {0, 0, &M::cDestinationDlg, 1, 1, 0},      {1, 1, &M::cWelcomeDlg, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dest << c.drive << " -> " << c.value);
        MainFormState& m = mainForm();
        m.cDestinationDlg = c.dest;
        m.cDestinationDriveDlg = c.drive;
        projectData().bProjectChanged = false;
        // The box takes its new value before the handler runs, because the handler decides by that
        // value. Row one: drive becomes 1, then the handler clears the destination box.
        m.*c.clicked = c.value;
        D::SelectionClicked(c.clicked);
        EXPECT_EQ(m.cDestinationDlg, c.destAfter);
        EXPECT_EQ(m.cDestinationDriveDlg, c.driveAfter);
        EXPECT_TRUE(projectData().bProjectChanged);
    }
}

// This handler runs on the press, before the click changes the pressed box, so the pressed box
// must keep its value and only the other is cleared. Row four: pressing the unticked text box
// clears the RTF box and leaves both at 0.
TEST_F(DialogSelection, LicenceMousePressClearsTheOtherBoxOnly)
{
    using M = MainFormState;
    const struct {
        qint16 text, rtf;
        qint16 M::*pressed;
        qint16 textAfter, rtfAfter;
    } cases[] = {
        {1, 1, &M::cLicenseInfoDlg, 1, 0}, {1, 1, &M::cLicenseInfoRtfDlg, 0, 1}, {1, 0, &M::cLicenseInfoDlg, 1, 0},
        {0, 1, &M::cLicenseInfoDlg, 0, 0}, {0, 0, &M::cLicenseInfoRtfDlg, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << c.rtf);
        mainForm().cLicenseInfoDlg = c.text;
        mainForm().cLicenseInfoRtfDlg = c.rtf;
        D::LicenseMouseDown(c.pressed);
        EXPECT_EQ(mainForm().cLicenseInfoDlg, c.textAfter);
        EXPECT_EQ(mainForm().cLicenseInfoRtfDlg, c.rtfAfter);
    }
}

// The box is a number in the form but a bool in the project data; both directions are tried.
TEST_F(DialogSelection, UninstallBoxSetsTheSwitch)
{
    for (qint16 v : {0, 1}) {
        mainForm().cUninstallation = v;
        projectData().bProjectChanged = false;
        D::cUninstallation_Click();
        EXPECT_EQ(projectData().bUninstallSupport, v == 1);
        EXPECT_TRUE(projectData().bProjectChanged);
    }
}

// The reader's selection: both destination keys 1 open with only "Drive" ticked, the licence
// pair stays as stored.
TEST_F(DialogSelection, ReadProjectAppliesTheClickRules)
{
    // The written values are raw, without the click rules, so the file can hold both destination
    // keys as 1. Reading then gives 0 and 1: the drive box wins.
    const struct {
        qint16 dest, drive, text, rtf;
        qint16 destRead, driveRead;
    } cases[] = {
        {1, 1, 1, 1, 0, 1},
        {1, 0, 0, 1, 1, 0},
        {0, 1, 1, 0, 0, 1},
        {0, 0, 0, 0, 0, 0},
    };
    ov::ProjectData& d = projectData();
    d.sProjectFilePath = ov::text::windowsPathOf(orvane::test::testDir() / "selection.ovp");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dest << c.drive);
        MainFormState& m = mainForm();
        m.cDestinationDlg = c.dest;
        m.cDestinationDriveDlg = c.drive;
        m.cLicenseInfoDlg = c.text;
        m.cLicenseInfoRtfDlg = c.rtf;
        ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
        // The reset wipes the form, so the values checked below can only come from the file. The
        // path is set again afterwards for the reader.
        ov::MainForm::ResetProjectToDefaults();
        d.sProjectFilePath = ov::text::windowsPathOf(orvane::test::testDir() / "selection.ovp");
        ASSERT_TRUE(ov::LoadSaveProjects::ReadProjectFile());
        EXPECT_EQ(m.cDestinationDlg, c.destRead);
        EXPECT_EQ(m.cDestinationDriveDlg, c.driveRead);
        EXPECT_EQ(m.cLicenseInfoDlg, c.text);
        EXPECT_EQ(m.cLicenseInfoRtfDlg, c.rtf);
        // Applying the rules while reading must not mark the project as changed, although a real
        // click does.
        EXPECT_FALSE(d.bProjectChanged);
    }
}

// A switch of style replaces a standard picture by the one with the same number in the new style,
// here 3 by 3 and 14 by 14, whatever the case of the stored path.
TEST_F(DialogSelection, StyleSwitchCarriesStandardPicturesOver)
{
    const QString own = QStringLiteral("C:\\Pictures\\Mine.bmp");
    const struct {
        QString picture;
        bool toMsi;
        bool allowed;
        QString after;
        bool changed;
    } cases[] = {
        {D::StandardPicturePath(3, false), true, true, D::StandardPicturePath(3, true), true},
        {D::StandardPicturePath(3, true), false, true, D::StandardPicturePath(3, false), true},
        {D::StandardPicturePath(14, true).toLower(), false, true, D::StandardPicturePath(14, false), true},
        {D::StandardPicturePath(1, false), true, true, D::StandardPicturePath(1, true), true},
        {own, true, true, own, true}, // own picture: only the flag
        {D::StandardPicturePath(5, true), true, true, D::StandardPicturePath(5, true), true},     // already that style
        {D::StandardPicturePath(3, false), true, false, D::StandardPicturePath(3, false), false}, // blocked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture.toStdString() + (c.toMsi ? " -> msi" : " -> own"));
        ov::MainForm::ResetProjectToDefaults();
        MainFormState& m = mainForm();
        m.sDlgBitmapFilename = c.picture;
        m.bAutoChangeOfDialogBoxPictureAllowed = c.allowed;
        D::SelectDlgStyle(c.toMsi);
        EXPECT_EQ(m.oDlgStyleWindowsInstaller, c.toMsi);
        EXPECT_EQ(m.oDlgStyleOrvane, !c.toMsi);
        EXPECT_EQ(m.sDlgBitmapFilename, c.after);
        EXPECT_EQ(projectData().bProjectChanged, c.changed);
        // The dialog boxes' standard pictures follow the switch.
        if (c.after != c.picture) {
            EXPECT_EQ(projectData().sWelcomeDlgBitmap, c.after);
        }
    }
    // The dialog boxes hold standard pictures after each reset, so passing the new one on raises
    // no question.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DialogSelection, ColourOptionsAreExclusiveAndMarkTheProject)
{
    // White comes first because the reset selects the system colours, so both turns make a real
    // change.
    for (bool white : {true, false}) {
        projectData().bProjectChanged = false;
        D::SelectDlgColor(white);
        // Read back through lookFromProject(), which ties the option to the look the dialog boxes
        // are given.
        EXPECT_EQ(D::lookFromProject().whiteBackground, white);
        EXPECT_EQ(mainForm().oDlgColorSystem, !white);
        EXPECT_TRUE(projectData().bProjectChanged);
    }
}

} // namespace
