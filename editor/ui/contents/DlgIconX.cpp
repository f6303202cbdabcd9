/*
 * Edits the description, command line and working folder of a shortcut that is shown with an icon
 * file's picture. The entries are held in the widgets and in placement, and a caller learns from
 * OKPressed whether they count. Typing in a box ticks cAddIcon, but only once the dialog has been
 * shown. OK runs through ok(), which keeps the dialog open until a wanted shortcut has passed its
 * checks and the user has answered any question about the command line.
 */
#include "editor/ui/contents/DlgIconX.h"

#include "ui_DlgIconX.h"

#include "editor/contents/FontRegistration.h"
#include "editor/contents/Say.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/contents/DlgIconOptions.h"

#include <QPixmap>

namespace ov::ui {

namespace S = ::ov::Shortcuts;
using contents::say;

DlgIconX::DlgIconX(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgIconX>())
{
    m_ui->setupUi(this);
    sFilename = m_ui->sFilename;
    IconPicture = m_ui->IconPicture;
    tDescription = m_ui->tDescription;
    tCommandLine = m_ui->tCommandLine;
    tWorkDir = m_ui->tWorkDir;
    cAddIcon = m_ui->cAddIcon;
    mIconOptions = m_ui->mIconOptions;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    // Text put into the boxes before the first show must not tick cAddIcon, so the handler waits
    // for bDialogActivated, which showEvent sets.
    for (QLineEdit* box : {tDescription, tCommandLine, tWorkDir})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (bDialogActivated) cAddIcon->setChecked(true);
        });
    // The options window writes straight into placement, so a change made there stays in this
    // object even if this dialog is then cancelled; only OKPressed tells the two endings apart.
    connect(mIconOptions, &QPushButton::clicked, this, [this] { EditIconOptions(*this, placement); });
    connect(cmdOK, &QPushButton::clicked, this, &DlgIconX::ok);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgIconX::~DlgIconX() = default;

// The Windows path is first turned into a native one. A null pixmap has size 0 x 0, so the label
// is resized only for a picture that loaded and otherwise keeps its size.
void DlgIconX::showPicture(const QString& windowsPath)
{
    const QPixmap picture(QString::fromStdString(text::nativeOf(windowsPath)));
    IconPicture->setPixmap(picture);
    if (!picture.isNull()) IconPicture->resize(picture.size());
}

void DlgIconX::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bDialogActivated = true;
}

void DlgIconX::ok()
{
    // The checks apply only to a wanted shortcut; with the box clear, OK accepts whatever the
    // boxes hold.
    if (cAddIcon->isChecked()) {
        // Trimming makes an entry of blanks count as empty.
        if (tCommandLine->text().trimmed().isEmpty()) {
            say(QStringLiteral("You have not specified a command line! That is required to create a shortcut."),
                QStringLiteral("No command line"), contents::MbIconExclamation);
            return;
        }
        if (tDescription->text().trimmed().isEmpty()) {
            say(QStringLiteral("You have not entered a description! That is required to create a shortcut."),
                QStringLiteral("No description"), contents::MbIconExclamation);
            return;
        }
        if (S::HasIllegalDescriptionCharacters(tDescription->text())) {
            say(S::IllegalDescriptionMessage(true), S::IllegalCharactersTitle(), contents::MbIconExclamation);
            tDescription->setFocus();
            return;
        }
        // The project file separates a row's fields with ";".
        const auto refused = RowFields::RefusedField({{QStringLiteral("description"), tDescription->text()},
                                                      {QStringLiteral("command line"), tCommandLine->text()},
                                                      {QStringLiteral("working folder"), tWorkDir->text()}});
        // A description such as "Read; me" would come back from the project file as two fields, so
        // the message stops OK before anything is marked as changed.
        if (refused) {
            say(*refused, RowFields::InvalidCharactersTitle(), contents::MbIconCritical);
            return;
        }
        const auto yes = [](const QString& question) {
            return say(question, QStringLiteral("Command line"),
                       orvane::platform::MbYesNo | contents::MbIconQuestion) == orvane::platform::IdYes;
        };
        switch (S::CheckCommandLine(tCommandLine->text())) {
        case S::CommandLineCheck::AskNoExtension:
            if (!yes(S::NoExtensionQuestion())) {
                tCommandLine->setFocus();
                return;
            }
            break;
        // The answers work the other way round from the case above: here Yes goes back to the
        // command line and No accepts it as typed.
        case S::CommandLineCheck::AskQuotes:
            if (yes(S::QuotesQuestion())) {
                tCommandLine->setFocus();
                return;
            }
            break;
        case S::CommandLineCheck::Passes:
            break;
        }
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

} // namespace ov::ui
