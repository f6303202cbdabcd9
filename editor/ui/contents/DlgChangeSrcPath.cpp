/*
 * Edits a row's source path, typed in or picked with a file dialog. OK normalises the path,
 * refuses one with a semicolon and accepts it only if the file exists; it then marks the project
 * changed and stores the lower-case choice. Filename_Of_SrcFile is only read here: browsing
 * proposes that name and compares the picked file with it.
 */
#include "editor/ui/contents/DlgChangeSrcPath.h"

#include "editor/project/ProjectStateData.h"
#include "ui_DlgChangeSrcPath.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/contents/Say.h"
#include "editor/contents/SearchReplace.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/project/CommonDialogs.h"

namespace ov::ui {

namespace S = ::ov::SearchReplace;

DlgChangeSrcPath::DlgChangeSrcPath(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgChangeSrcPath>())
{
    m_ui->setupUi(this);
    tFileSrcPath = m_ui->tFileSrcPath;
    CmdBrowse = m_ui->CmdBrowse;
    labInfo = m_ui->labInfo;
    cConvertToLCase = m_ui->cConvertToLCase;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    loadFixedDialog(*this);
    connect(CmdBrowse, &QToolButton::clicked, this, &DlgChangeSrcPath::CmdBrowse_Click);
    connect(OKButton, &QPushButton::clicked, this, &DlgChangeSrcPath::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgChangeSrcPath::~DlgChangeSrcPath() = default;

void DlgChangeSrcPath::CmdBrowse_Click()
{
    CommonDialogs dialog(this);
    dialog.DialogTitle = QStringLiteral("V\u00e4lj fil p\u00e5 nytt");
    if (!Filename_Of_SrcFile.isEmpty())
        dialog.DialogTitle += QStringLiteral("  (filename: ") + Filename_Of_SrcFile + QLatin1Char(')');
    const QString folder = General::GetFolderPart(tFileSrcPath->text());
    // Starts in the folder of the present path, or in the documents folder when the box has no
    // folder part or names a folder that does not exist.
    dialog.InitDir = !folder.isEmpty() && KORB2000::DirExists(folder) != 0 ? folder : KORB2000::GetMyDocumentsDir();
    dialog.Flags = 2103300;
    dialog.FileName = Filename_Of_SrcFile;
    dialog.DefaultExt.clear();
    dialog.MaxFileSize = 256;
    dialog.CancelError = true;
    dialog.Filter =
        QStringLiteral("All files (*.*)|*.*|Executable files (*.exe;*.dll;*.ocx;*.vbx)|*.exe;*.dll;*.ocx;*.vbx|ActiveX "
                       "(*.ocx)|*.ocx|Dynamic Link Libraries (*.dll)|*.dll|Help files (*.hlp)|*.hlp|Word documents "
                       "(*.doc)|*.doc|Text files (*.txt)|*.txt|Icon files (*.ico)|*.ico");
    // A false result leaves both the path and the notice in labInfo as they were.
    if (!dialog.ShowOpen()) return;
    const QString chosen = dialog.FileName;
    tFileSrcPath->setText(cConvertToLCase->isChecked() ? text::ansiLower(chosen) : chosen);
    labInfo->clear();
    // Compares the name as picked, before any lower-casing. A difference only brings up the
    // notice; OK does not look at it.
    if (S::FileNameDiffers(chosen, Filename_Of_SrcFile))
        labInfo->setText(QStringLiteral("The filenames are different!"));
}

void DlgChangeSrcPath::OKButton_Click()
{
    const QString path = S::NormalizedSourcePath(tFileSrcPath->text(), cConvertToLCase->isChecked());
    // Shown before the checks, so a path refused for its semicolon stands in the box in the form
    // that was tested.
    tFileSrcPath->setText(path);
    // A ";" would shift the fields of the saved row.
    if (path.contains(QLatin1Char(';'))) {
        contents::say(S::InvalidSourceMessage(), DestinationFolders::InvalidCharactersTitle(),
                      contents::MbIconCritical);
        return;
    }
    if (KORB2000::FileExists(path) != 0) {
        // The lower-case choice is stored only here, so a cancelled or refused path does not
        // change the setting.
        editorSettings().bSourcePath_InLowercase = cConvertToLCase->isChecked();
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
        return;
    }
    contents::say(QStringLiteral("File doesn't exists at specified path!"), QStringLiteral("Warning"),
                  contents::MbIconExclamation);
    // A missing file ends the dialog with the same result as Cancel, whereas the semicolon above
    // leaves it open for correction.
    OKPressed = false;
    reject();
}

} // namespace ov::ui
