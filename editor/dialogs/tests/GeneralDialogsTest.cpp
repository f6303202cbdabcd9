/*
 * Checks what the general dialogs' preview shows for a dialog type and project, which table row
 * ties an editor button to a type and a title field, and which picture the preview takes. The
 * first two tests walk tables of cases, each traced by name or values so a failure can be placed.
 * The button test builds its own ProjectData for each case, while the picture test writes the
 * shared main form state and leaves its value there.
 */
#include "editor/dialogs/GeneralDialogs.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"

#include <gtest/gtest.h>

namespace {

namespace D = ov::DialogBoxes;

TEST(GeneralDialogs, PreviewButtonsByType)
{
    // The document box needs a file name and its flag together, and even then the right page:
    // DlgGeneralInfo2 with both set still expects no box, while DlgInstallCompleted with both
    // expects one.
    const struct {
        D::GeneralDialogType type;
        bool withDoc, docBoxOn;
        bool prev, next;
        const char* nextCaption;
        const char* closeCaption;
        bool doc;
    } cases[] = {
        {D::DlgWelcome, false, false, false, true, "&Next >", "Cancel", false},
        {D::DlgGeneralInfo, false, false, true, true, "&Next >", "Cancel", false},
        {D::DlgGeneralInfo2, true, true, true, true, "&Next >", "Cancel", false},
        {D::DlgStartInstall, false, false, true, true, "&Install", "Cancel", false},
        {D::DlgInstallCompleted, false, true, false, false, "&Next >", "&Finish", false},
        {D::DlgInstallCompleted, true, false, false, false, "&Next >", "&Finish", false},
        {D::DlgInstallCompleted, true, true, false, false, "&Next >", "&Finish", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.withDoc << c.docBoxOn);
        ov::ProjectData d;
        d.sDocFileName = c.withDoc ? QStringLiteral("%DESTDIR\\readme.txt") : QString();
        d.bShowDocAfterShowCheckBox = c.docBoxOn;
        d.sShowDocAfterCheckBoxText = QStringLiteral("Show the readme");
        const D::PreviewButtons b = D::previewButtons(c.type, d);
        EXPECT_EQ(b.prevVisible, c.prev);
        EXPECT_EQ(b.nextVisible, c.next);
        // The caption counts only while the button shows, so the "&Next >" in the completed rows
        // is filler that is not compared.
        if (c.next) {
            EXPECT_EQ(b.nextCaption, QString::fromUtf8(c.nextCaption));
        }
        EXPECT_EQ(b.closeCaption, QString::fromUtf8(c.closeCaption));
        EXPECT_EQ(b.showDocVisible, c.doc);
        if (c.doc) {
            EXPECT_EQ(b.showDocCaption, QStringLiteral("Show the readme"));
        }
    }
}

TEST(GeneralDialogs, RowsTieButtonsToTypesAndFields)
{
    const struct {
        const char* button;
        D::GeneralDialogType type;
        const char* caption;
        QString ov::ProjectData::*title;
    } cases[] = {
        {"cmdWelcomeDlg", 1, "Welcome", &ov::ProjectData::sWelcomeDlgTitle},
        {"cmdGeneralInfoDlg", 2, "General information", &ov::ProjectData::sGeneralDlgTitle},
        {"cmdGeneralInfoDlg2", 5, "General information 2", &ov::ProjectData::sGeneralDlgTitle2},
        {"cmdStartInstallDlg", 3, "Start installation", &ov::ProjectData::sStartInstallDlgTitle},
        {"cmdInstallCompletedDlg", 4, "Installation completed", &ov::ProjectData::sInstallCompleteDlgTitle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const D::GeneralDialogRow* row = D::generalDialogRowOfButton(QString::fromUtf8(c.button));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, c.type);
        // Pointers are compared, so both lookups must lead to the same row object and not to equal
        // copies.
        EXPECT_EQ(row, D::generalDialogRow(c.type));
        EXPECT_STREQ(row->editorCaption, c.caption);
        // The title is a pointer to a member: this checks which project field the row stands for,
        // not the text in it.
        EXPECT_EQ(row->title, c.title);
    }
    // A button that belongs to another dialog, and 6, one above the highest type in the table,
    // give null, so callers have to test the result.
    EXPECT_EQ(D::generalDialogRowOfButton(QStringLiteral("cmdPasswordDlg")), nullptr);
    EXPECT_EQ(D::generalDialogRow(6), nullptr);
}

TEST(GeneralDialogs, PreviewPictureFallsBackToTheCommonOne)
{
    ov::mainForm().sDlgBitmapFilename = QStringLiteral("C:\\Common.bmp");
    EXPECT_EQ(D::previewPicture(QString()), QStringLiteral("C:\\Common.bmp"));
    EXPECT_EQ(D::previewPicture(QStringLiteral("C:\\Own.bmp")), QStringLiteral("C:\\Own.bmp"));
}

} // namespace
