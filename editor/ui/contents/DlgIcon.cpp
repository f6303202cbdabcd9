/*
 * Edits the shortcut of one file: its texts, its document viewer and, through a second dialog, its
 * placement. The caller fills the boxes before showing the dialog; from then on, a change in one
 * of the four text boxes ticks cAddIcon. Leaving the icon file box may bring up warnings, which do
 * not block OK by themselves. ok() checks the texts, and the caller reads the boxes and placement
 * if OKPressed is set.
 */
#include "editor/ui/contents/DlgIcon.h"

#include "ui_DlgIcon.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/contents/FontRegistration.h"
#include "editor/contents/Say.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/DlgIconOptions.h"
#include "editor/ui/project/AbbreviationTyping.h"

#include <QEvent>
#include <QTimer>

namespace ov::ui {

namespace S = ::ov::Shortcuts;
using contents::say;

DlgIcon::DlgIcon(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgIcon>())
{
    m_ui->setupUi(this);
    sFilename = m_ui->sFilename;
    tDescription = m_ui->tDescription;
    tParameters = m_ui->tParameters;
    tWorkDir = m_ui->tWorkDir;
    tIconFile = m_ui->tIconFile;
    ComboDocumentReader = m_ui->ComboDocumentReader;
    cAddIcon = m_ui->cAddIcon;
    mIconOptions = m_ui->mIconOptions;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    ComboDocumentReader->clear();
    ComboDocumentReader->addItems(S::DocumentViewers());
    ComboDocumentReader->setCurrentIndex(0);
    for (QLineEdit* box : {tDescription, tParameters, tWorkDir, tIconFile})
        connect(box, &QLineEdit::textChanged, this, [this] {
            // Texts filled in before the first show must not tick the box, or opening the dialog
            // for a file without a shortcut would already add one.
            if (bDialogActivated) cAddIcon->setChecked(true);
        });
    typeAbbreviations(*tWorkDir, &DestinationFolders::Abbreviation);
    typeAbbreviations(*tIconFile, &S::IconFileAbbreviation);
    tIconFile->installEventFilter(this);
    // The options dialog writes to placement on its own OK, before this dialog is confirmed, so
    // placement counts only together with OKPressed.
    connect(mIconOptions, &QPushButton::clicked, this, [this] { EditIconOptions(*this, placement); });
    connect(cmdOK, &QPushButton::clicked, this, &DlgIcon::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgIcon::~DlgIcon() = default;

void DlgIcon::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bDialogActivated = true;
}

bool DlgIcon::eventFilter(QObject* watched, QEvent* event)
{
    // A message box takes the focus as well; m_warning keeps such a change from starting the
    // warnings again.
    if (watched == tIconFile && event->type() == QEvent::FocusOut && !m_warning) iconFileLeft();
    return QDialog::eventFilter(watched, event);
}

void DlgIcon::iconFileLeft()
{
    const auto warnings = S::IconFileWarnings(tIconFile->text());
    if (warnings.isEmpty()) return;
    m_warning = true;
    for (const S::Warning& w : warnings)
        say(w.text, w.title, w.information ? contents::MbIconInformation : contents::MbIconExclamation);
    m_warning = false;
    // The focus returns to the box so that the path can be corrected at once.
    tIconFile->setFocus();
}

void DlgIcon::ok()
{
    // The description is checked even with cAddIcon unticked, unlike the fields below.
    if (S::HasIllegalDescriptionCharacters(tDescription->text())) {
        say(S::IllegalDescriptionMessage(false), S::IllegalCharactersTitle(), contents::MbIconExclamation);
        tDescription->setFocus();
        return;
    }
    // The project file separates a row's fields with ";".
    if (cAddIcon->isChecked()) {
        const auto refused = RowFields::RefusedField({{QStringLiteral("description"), tDescription->text()},
                                                      {QStringLiteral("parameters"), tParameters->text()},
                                                      {QStringLiteral("working folder"), tWorkDir->text()},
                                                      {QStringLiteral("icon file"), tIconFile->text()}});
        if (refused) {
            say(*refused, RowFields::InvalidCharactersTitle(), contents::MbIconCritical);
            return;
        }
    }
    // A shortcut needs a name: an empty description becomes the file name, so "Readme.txt" gets a
    // shortcut called "Readme.txt". Without a shortcut it stays empty.
    if (tDescription->text().isEmpty() && cAddIcon->isChecked()) tDescription->setText(sFilename->text());
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

} // namespace ov::ui
