/*
 * Shows the language files of one folder and passes the highlighted name to the ov::DlgLanguage
 * functions that select, add or edit a file. The dialog keeps no copy of the list or the choice:
 * each click reads the current item again, together with the folder from editorPaths(). The list
 * has to be filled before a row can be selected, which fixes the order at the end of the
 * constructor.
 */
#include "editor/ui/options/DlgLanguage.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgLanguage.h"

#include "editor/options/LanguageFiles.h"
#include "editor/project/MyDocFolders.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/XInputBox.h"

namespace ov::ui {

namespace L = ::ov::DlgLanguage;

DlgLanguage::DlgLanguage(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgLanguage>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->cmdAddLanguage, &QPushButton::clicked, this, [this] { cmdAddLanguage_Click(); });
    connect(m_ui->cmdEditLanguage, &QPushButton::clicked, this, [this] { cmdEditLanguage_Click(); });
    fillFileList();
    SelectProjectLanguageFile();
}

DlgLanguage::~DlgLanguage() = default;

void DlgLanguage::fillFileList()
{
    m_ui->FileListX->clear();
    m_ui->FileListX->addItems(L::LanguageFiles(editorPaths().sLanguageFilesDir));
}

void DlgLanguage::SelectProjectLanguageFile()
{
    // The folder is read a second time here, apart from fillFileList(). The row found is an index
    // into this second reading, so it is checked against the rows really shown; a negative or too
    // large row leaves the selection alone.
    const QStringList files = L::LanguageFiles(editorPaths().sLanguageFilesDir);
    const int row = L::SelectProjectLanguageFile(files, projectData().sLanguageFile);
    if (row >= 0 && row < m_ui->FileListX->count()) m_ui->FileListX->setCurrentRow(row);
}

QString DlgLanguage::selectedFile() const
{
    // An item can be current without being highlighted, so both are asked for. With nothing
    // highlighted the callers get an empty string.
    const QListWidgetItem* item = m_ui->FileListX->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void DlgLanguage::cmdOK_Click()
{
    // The dialog closes only when the selection is reported as done; otherwise it stays open for
    // another choice.
    if (L::SelectLanguageFile(editorPaths().sLanguageFilesDir, selectedFile(), projectData())) accept();
}

void DlgLanguage::cmdAddLanguage_Click()
{
    const QString typed =
        inputBox(this, QStringLiteral("New language file"), QStringLiteral("&Filename:"), {}, 0, nullptr, 129);
    if (typed.isEmpty()) return;
    // The name is taken as text before the refill, because clear() deletes the list items and a
    // kept item pointer would dangle.
    const QString selected = selectedFile();
    if (const auto notice = L::AddLanguage(editorPaths().sLanguageFilesDir, typed)) showNotice(*notice);
    // The list is read again; the selection stays where it was.
    fillFileList();
    // MatchFixedString alone ignores case, so the case flag is needed for an exact match of the
    // whole name. If the name is no longer listed, nothing is selected again.
    const auto found = m_ui->FileListX->findItems(selected, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) m_ui->FileListX->setCurrentItem(found.first());
}

void DlgLanguage::cmdEditLanguage_Click()
{
    if (const auto notice = L::EditLanguage(editorPaths().sLanguageFilesDir, selectedFile())) showNotice(*notice);
}

void OpenLanguageDialogBox(QWidget* owner)
{
    DlgLanguage dialog(owner);
    DialogSeam::showModal(dialog);
}

} // namespace ov::ui
