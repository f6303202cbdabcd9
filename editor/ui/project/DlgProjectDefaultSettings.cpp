/*
 * Edits the stored defaults for new projects, mostly as list positions. The constructor fills the
 * fixed lists; the first show reads the stored values and builds the language list from the files
 * in the language folder. values() turns the controls back into a ProjectDefaults, and
 * EditProjectDefaultSettings stores and writes that only when OKPressed is set.
 */
#include "editor/ui/project/DlgProjectDefaultSettings.h"

#include "ui_DlgProjectDefaultSettings.h"

#include "editor/project/MyDocFolders.h"
#include "editor/project/ProjectOptionsData.h"
#include "editor/project/Text.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QCollator>

#include <algorithm>
#include <filesystem>

namespace ov::ui {

namespace {

// The position in this list is the number stored in iDefaultNET: 0 is no check, 5 is version 4.0,
// 15 is version 4.8. Inserting or reordering entries would change the meaning of numbers already
// saved; the same holds for the other fixed lists.
const QStringList NetVersions{
    QStringLiteral("Don't check minimum"),          QStringLiteral(".NET Framework version 1.1"),
    QStringLiteral(".NET Framework version 2.0"),   QStringLiteral(".NET Framework version 3.0"),
    QStringLiteral(".NET Framework version 3.5"),   QStringLiteral(".NET Framework version 4.0"),
    QStringLiteral(".NET Framework version 4.5"),   QStringLiteral(".NET Framework version 4.5.1"),
    QStringLiteral(".NET Framework version 4.5.2"), QStringLiteral(".NET Framework version 4.6"),
    QStringLiteral(".NET Framework version 4.6.1"), QStringLiteral(".NET Framework version 4.6.2"),
    QStringLiteral(".NET Framework version 4.7"),   QStringLiteral(".NET Framework version 4.7.1"),
    QStringLiteral(".NET Framework version 4.7.2"), QStringLiteral(".NET Framework version 4.8")};

// A stored number outside the list shows the first item.
void selectIndex(QComboBox* list, qint16 index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

qint16 indexOf(const QComboBox* list) { return static_cast<qint16>(list->currentIndex()); }

} // namespace

DlgProjectDefaultSettings::DlgProjectDefaultSettings(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgProjectDefaultSettings>())
{
    m_ui->setupUi(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        // Callers test this flag rather than the dialog result; reject() clears it on the other
        // ways out.
        OKPressed = true;
        done(QDialog::Accepted);
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgProjectDefaultSettings::reject);

    OKPressed = false;
    bActivated = false;
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->cbOS->addItems({QStringLiteral("Don't check minimum"), QStringLiteral("Windows 2000"),
                          QStringLiteral("Windows XP"), QStringLiteral("Windows Vista"), QStringLiteral("Windows 7"),
                          QStringLiteral("Windows 8"), QStringLiteral("Windows 10"), QStringLiteral("Windows 11")});
    m_ui->cbOSAction->addItems({QStringLiteral("Show warning message"), QStringLiteral("Stop the installation")});
    m_ui->cbNET->addItems(NetVersions);
    m_ui->cbNETAction->addItems({QStringLiteral("Show warning message"), QStringLiteral("Stop the installation"),
                                 QStringLiteral("Download .NET Framework")});
    m_ui->cbUsers->addItems(
        {QStringLiteral("Active user only"), QStringLiteral("All users"), QStringLiteral("Let user decide")});
    m_ui->cbDlgStyle->addItems({QStringLiteral("Orvane"), QStringLiteral("Windows Installer")});
    m_ui->cbDlgBColor->addItems({QStringLiteral("Standard color"), QStringLiteral("White color")});
    m_ui->cbTimeStamp->clear();
    m_ui->cbTimeStamp->addItems({QStringLiteral("Not used"), QStringLiteral("Symantec / VeriSign"),
                                 QStringLiteral("GlobalSign"), QStringLiteral("COMODO"), QStringLiteral("Sectigo")});
    // cbLanguage is left out because its items are read from disk at the first show.
    for (QComboBox* list : {m_ui->cbOS, m_ui->cbOSAction, m_ui->cbNET, m_ui->cbNETAction, m_ui->cbTimeStamp,
                            m_ui->cbUsers, m_ui->cbDlgStyle, m_ui->cbDlgBColor})
        list->setCurrentIndex(0);
}

DlgProjectDefaultSettings::~DlgProjectDefaultSettings() = default;

void DlgProjectDefaultSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event can come again, for instance after the window was hidden. Loading only once
    // keeps the user's unconfirmed choices from being overwritten by the stored ones.
    if (!bActivated) Form_Activate();
}

void DlgProjectDefaultSettings::Form_Activate()
{
    bActivated = true;
    // A reference, not a copy: the language file filled in further down goes into the stored
    // defaults in memory even if the dialog is then cancelled.
    ProjectDefaults& v = projectDefaults();
    selectIndex(m_ui->cbOS, v.iDefaultOS);
    selectIndex(m_ui->cbOSAction, v.iDefaultOSAction);
    selectIndex(m_ui->cbNET, v.iDefaultNET);
    selectIndex(m_ui->cbNETAction, v.iDefaultNETAction);
    selectIndex(m_ui->cbTimeStamp, v.iDefaultTimeStamp);
    selectIndex(m_ui->cbUsers, v.iDefaultUsers);
    selectIndex(m_ui->cbDlgStyle, v.iDefaultDlgStyle);
    selectIndex(m_ui->cbDlgBColor, v.iDefaultDlgBColor);
    m_ui->cActivateCodeSigning->setChecked(v.iDefaultActivateCodeSigning == 1);
    m_ui->cUSBToken->setChecked(v.iDefaultUSBToken == 1);
    // These steps depend on each other: the combo box is filled from FileListX, and the selection
    // searches the combo box.
    ListLanguageFiles();
    FillLanguageList();
    // With no default language yet, the one from the current options is proposed.
    if (v.sDefaultLanguageFile.isEmpty()) v.sDefaultLanguageFile = optionsData().sLanguageFile;
    SelectLanguageFile(v.sDefaultLanguageFile);
}

void DlgProjectDefaultSettings::ListLanguageFiles()
{
    m_ui->FileListX->clear();
    const std::string folder = text::nativeOf(editorPaths().sLanguageFilesDir);
    // The list was cleared first, so without a language folder it stays empty.
    if (folder.empty()) return;
    QStringList names;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends
    // with the names found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An entry that cannot be examined is skipped alone, since the increment that follows sets
        // ec afresh.
        if (!it->is_regular_file(ec)) continue;
        const QString name = text::fromAnsi(it->path().filename().string());
        // "*.lng" as Windows matches it: the extension in any case.
        if (name.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive)) names << name;
    }
    // Directory order is unspecified, so the names are sorted here. Ignoring case puts english.lng
    // before German.lng, where a plain comparison would put the capital first.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_ui->FileListX->addItems(names);
}

void DlgProjectDefaultSettings::FillLanguageList()
{
    // Returns before the clear, so with no files found cbLanguage keeps whatever it held.
    if (m_ui->FileListX->count() == 0) return;
    m_ui->cbLanguage->clear();
    for (int i = 0; i < m_ui->FileListX->count(); ++i)
        m_ui->cbLanguage->addItem(m_ui->FileListX->item(i)->text());
}

void DlgProjectDefaultSettings::SelectLanguageFile(const QString& sName)
{
    for (int i = 0; i < m_ui->cbLanguage->count(); ++i) {
        if (m_ui->cbLanguage->itemText(i).compare(sName, Qt::CaseInsensitive) == 0) {
            m_ui->cbLanguage->setCurrentIndex(i);
            return;
        }
    }
    // An unknown name leaves nothing selected instead of falling back to the first file, so OK
    // does not quietly store a language nobody chose.
    m_ui->cbLanguage->setCurrentIndex(-1);
}

ProjectDefaults DlgProjectDefaultSettings::values() const
{
    // Each index goes back to the field Form_Activate read it from; a field added to one of the
    // two must be added to the other.
    ProjectDefaults v;
    v.iDefaultOS = indexOf(m_ui->cbOS);
    v.iDefaultOSAction = indexOf(m_ui->cbOSAction);
    v.iDefaultNET = indexOf(m_ui->cbNET);
    v.iDefaultNETAction = indexOf(m_ui->cbNETAction);
    v.iDefaultUsers = indexOf(m_ui->cbUsers);
    v.iDefaultDlgStyle = indexOf(m_ui->cbDlgStyle);
    v.iDefaultDlgBColor = indexOf(m_ui->cbDlgBColor);
    v.iDefaultActivateCodeSigning = m_ui->cActivateCodeSigning->isChecked() ? 1 : 0;
    v.iDefaultUSBToken = m_ui->cUSBToken->isChecked() ? 1 : 0;
    v.iDefaultTimeStamp = indexOf(m_ui->cbTimeStamp);
    v.sDefaultLanguageFile = m_ui->cbLanguage->currentText();
    return v;
}

void DlgProjectDefaultSettings::reject()
{
    OKPressed = false;
    QDialog::reject();
}

bool EditProjectDefaultSettings(QWidget* owner)
{
    DlgProjectDefaultSettings dialog(owner);
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return false;
    // Stored before the write, which takes no argument and so is not handed the dialog's values.
    projectDefaults() = dialog.values();
    ProjectDefaultSettings::WriteDefaultSettingsFile();
    return true;
}

} // namespace ov::ui
