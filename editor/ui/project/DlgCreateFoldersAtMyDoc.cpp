/*
 * Offers to create the document folders and does so on Yes. The constructor shows the base
 * folder's path in the label, and CmdYes_Click is the only path here that changes anything.
 */
#include "editor/ui/project/DlgCreateFoldersAtMyDoc.h"

#include "ui_DlgCreateFoldersAtMyDoc.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/MyDocFolders.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgCreateFoldersAtMyDoc::DlgCreateFoldersAtMyDoc(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgCreateFoldersAtMyDoc>())
{
    m_ui->setupUi(this);
    connect(m_ui->CmdYes, &QPushButton::clicked, this, &DlgCreateFoldersAtMyDoc::CmdYes_Click);
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->labProjFolder->setText(ov::DlgCreateFoldersAtMyDoc::BaseFolder());
}

DlgCreateFoldersAtMyDoc::~DlgCreateFoldersAtMyDoc() = default;

void DlgCreateFoldersAtMyDoc::CmdYes_Click()
{
    // Set before the folders are made, so the acceptance stands however the creation ends.
    editorSettings().bMyDocFolderAutoCreateDone = true;
    ov::DlgCreateFoldersAtMyDoc::CreateOVDocFolders();
    done(QDialog::Accepted);
}

} // namespace ov::ui
