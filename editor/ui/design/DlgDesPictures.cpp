/*
 * Edits three picture slots whose controls share a base name plus the index 0, 1 or 2, so one loop
 * or handler serves each slot through findChild. The caller runs load before showing the dialog
 * and store once OKPressed is true; in between, edits live in the controls. OK puts the sizes
 * through their rule and marks the project changed, but does not write the design record. A
 * control renamed in the form would still compile here, yet the lookups by name would miss it.
 */
#include "editor/ui/design/DlgDesPictures.h"

#include "ui_DlgDesPictures.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesPictures::DlgDesPictures(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesPictures>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    m_ui->ComboTransparentColor->addItems(ov::DlgDesLogotype::TransparentColorNames());
    // Index 8 is also what load falls back to for a stored number outside 0 to 11.
    m_ui->ComboTransparentColor->setCurrentIndex(8);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        auto* select = findChild<QPushButton*>(QStringLiteral("cmdSelectPicture") + n);
        auto* reset = findChild<QPushButton*>(QStringLiteral("cmdReset") + n);
        auto* transparent = findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n);
        connect(select, &QPushButton::clicked, this, [this, i] { cmdSelectPicture_Click(i); });
        connect(reset, &QPushButton::clicked, this, [this, i] { cmdReset_Click(i); });
        connect(transparent, &QCheckBox::toggled, this, [this, i] { transparentClicked(i); });
        // SizeRule needs the ov:: prefix because the plain name DlgDesPictures means this dialog
        // class here. editingFinished comes with Enter or loss of focus, so a half-typed number is
        // left alone.
        for (const char* box : {"tWidth", "tHeight"}) {
            auto* edit = findChild<QLineEdit*>(QString::fromLatin1(box) + n);
            connect(edit, &QLineEdit::editingFinished, this,
                    [edit] { edit->setText(ov::DlgDesPictures::SizeRule(edit->text())); });
        }
    }
    // setText does not emit editingFinished, so sizes put in by load or a reset first meet
    // SizeRule here, before store reads them.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        sizeCheckAll();
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesPictures::reject);
}

DlgDesPictures::~DlgDesPictures() = default;

void DlgDesPictures::load(const ProjectDesignData& d)
{
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        findChild<QLabel*>(QStringLiteral("sFilename") + n)->setText(d.aPictureFilename[i]);
        findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n)->setChecked(d.aUseTransparentBkg[i]);
        // setChecked emits toggled only when the state changes, so a slot whose box already
        // matches needs this explicit call.
        transparentClicked(int(i));
        findChild<QCheckBox*>(QStringLiteral("cStretchPicture") + n)->setChecked(d.aStretchPicture[i]);
        findChild<QLineEdit*>(QStringLiteral("tWidth") + n)->setText(QString::number(d.aPictureWidth[i]));
        findChild<QLineEdit*>(QStringLiteral("tHeight") + n)->setText(QString::number(d.aPictureHeight[i]));
    }
    const int colour = d.iDesPicturesTransparentColorNr;
    m_ui->ComboTransparentColor->setCurrentIndex(colour >= 0 && colour <= 11 ? colour : 8);
    m_ui->cHidePicturesWhenDialogsShowed->setChecked(d.iHidePicturesWhenDialogsShowed != 0);
}

void DlgDesPictures::store(ProjectDesignData& d) const
{
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        d.aPictureFilename[i] = findChild<QLabel*>(QStringLiteral("sFilename") + n)->text();
        d.aUseTransparentBkg[i] = findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n)->isChecked();
        d.aStretchPicture[i] = findChild<QCheckBox*>(QStringLiteral("cStretchPicture") + n)->isChecked();
        // toInt gives 0 for text that is no integer and the cast checks no range, so sizeCheckAll
        // has to run before store.
        d.aPictureWidth[i] = qint16(findChild<QLineEdit*>(QStringLiteral("tWidth") + n)->text().toInt());
        d.aPictureHeight[i] = qint16(findChild<QLineEdit*>(QStringLiteral("tHeight") + n)->text().toInt());
    }
    d.iDesPicturesTransparentColorNr = qint16(m_ui->ComboTransparentColor->currentIndex());
    d.iHidePicturesWhenDialogsShowed = m_ui->cHidePicturesWhenDialogsShowed->isChecked() ? 1 : 0;
}

// A picker set by the caller wins and is not owned here; otherwise one is created on first use and
// kept as long as the dialog.
CommonDialogs& DlgDesPictures::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

void DlgDesPictures::sizeCheckAll()
{
    for (int i = 0; i < 3; ++i) {
        for (const char* box : {"tHeight", "tWidth"}) {
            auto* edit = findChild<QLineEdit*>(QString::fromLatin1(box) + QString::number(i));
            edit->setText(ov::DlgDesPictures::SizeRule(edit->text()));
        }
    }
}

// Transparency rules out stretching and a custom size. The state is read from the box, so load can
// call this as well as the signal. Turning transparency off enables the controls again but does
// not bring back an earlier stretch tick.
void DlgDesPictures::transparentClicked(int i)
{
    const QString n = QString::number(i);
    const bool on = findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n)->isChecked();
    auto* stretch = findChild<QCheckBox*>(QStringLiteral("cStretchPicture") + n);
    if (on) stretch->setChecked(false);
    stretch->setEnabled(!on);
    for (const char* name : {"tWidth", "tHeight", "LabelW", "LabelH"})
        findChild<QWidget*>(QString::fromLatin1(name) + n)->setEnabled(!on);
}

void DlgDesPictures::cmdSelectPicture_Click(int i)
{
    EditorSettings& s = editorSettings();
    const QString file =
        DesignDialogParts::pickFile(pickers(), QString::fromLatin1(ov::DlgDesPictures::PictureTitle),
                                    QString::fromLatin1(ov::DlgDesPictures::PictureFilter), s.sLastPictureDir);
    // An empty name means nothing was picked, so the slot and the remembered folder stay as they
    // were. The switchable pictures dialog uses the same folder setting.
    if (file.isEmpty()) return;
    findChild<QLabel*>(QStringLiteral("sFilename") + QString::number(i))->setText(file);
    s.sLastPictureDir = General::GetFolderPart(file);
}

void DlgDesPictures::cmdReset_Click(int i)
{
    const QString n = QString::number(i);
    findChild<QLabel*>(QStringLiteral("sFilename") + n)->clear();
    // If the slot was transparent, this triggers transparentClicked, which enables the stretch and
    // size controls again.
    findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n)->setChecked(false);
    findChild<QCheckBox*>(QStringLiteral("cStretchPicture") + n)->setChecked(false);
    findChild<QLineEdit*>(QStringLiteral("tWidth") + n)->setText(QString::number(ov::DlgDesPictures::ResetWidth));
    findChild<QLineEdit*>(QStringLiteral("tHeight") + n)->setText(QString::number(ov::DlgDesPictures::ResetHeight));
}

// Escape and the window's close button arrive here as well as Cancel. Clearing the flag matters
// when the same dialog object is shown again after an earlier OK.
void DlgDesPictures::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
