/*
 * Holds the path of a background sound in one text control, which is the dialog's whole result.
 * The caller presets it with setBackSoundFilename() and reads backSoundFilename() if OKPressed is
 * true; the reset button empties it. OK also marks the project as changed.
 */
#include "editor/ui/design/DlgSound.h"

#include "ui_DlgSound.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgSound::DlgSound(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgSound>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(m_ui->cmdSelectBackSound, &QPushButton::clicked, this, &DlgSound::cmdSelectBackSound_Click);
    connect(m_ui->cmdReset, &QPushButton::clicked, this, [this] { m_ui->sBackSoundFilenameX->clear(); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgSound::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgSound::reject);
    m_ui->cmdSelectBackSound->setFocus();
}

DlgSound::~DlgSound() = default;

void DlgSound::setBackSoundFilename(const QString& path) { m_ui->sBackSoundFilenameX->setText(path); }

QString DlgSound::backSoundFilename() const { return m_ui->sBackSoundFilenameX->text(); }

void DlgSound::cmdSelectBackSound_Click()
{
    // The own picker is made on first use and then kept in commonDialogs, so later clicks go
    // straight to it. m_ownCommonDialogs keeps the ownership.
    if (!commonDialogs) {
        if (!m_ownCommonDialogs) m_ownCommonDialogs = std::make_unique<CommonDialogs>(this);
        commonDialogs = m_ownCommonDialogs.get();
    }
    EditorSettings& s = editorSettings();
    const QString file = DesignDialogParts::pickFile(*commonDialogs, QString::fromLatin1(ov::DlgSound::SoundTitle),
                                                     QString::fromLatin1(ov::DlgSound::SoundFilter), s.sLastSoundDir);
    // Nothing picked: the path and the remembered folder stay.
    if (file.isEmpty()) return;
    m_ui->sBackSoundFilenameX->setText(file);
    // Remembered at once for the next pick, so it also holds when this dialog is cancelled.
    s.sLastSoundDir = General::GetFolderPart(file);
}

void DlgSound::cmdOK_Click()
{
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgSound::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
