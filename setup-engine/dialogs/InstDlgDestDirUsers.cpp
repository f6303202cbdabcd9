/*
 * Offers two options, each with its own folder box, and can undo edits to a folder that must stay
 * fixed. A change of text in a box reaches folderChanged, which counts it in the white look and,
 * with bLockedTextControls set, puts back sDirPath1 or sDirPath2. Code here that sets a folder
 * itself raises m_restoring first, so its own change is not taken for typing. The caller sets the
 * two paths, as fill leaves them alone.
 */
#include "setup-engine/dialogs/InstDlgDestDirUsers.h"

#include "setup-engine/dialogs/DialogLook.h"

#include "ui_InstDlgDestDirUsers.h"

#include <utility>

namespace ov::ui {

namespace {

// This preview uses pure white, not the near-white of the others.
void paintPureWhite(QWidget& w)
{
    // Line edits fill their text area with Base, while windows and labels use Window, so one role
    // would not whiten them all.
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Button, QColor(255, 255, 255));
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

} // namespace

InstDlgDestDirUsers::InstDlgDestDirUsers(DialogBoxes::DialogLook look, QWidget* parent)
    : InstDlgBase(std::move(look), parent), m_ui(std::make_unique<Ui::InstDlgDestDirUsers>())
{
    m_ui->setupUi(this);
    takeForm(*m_ui);
    loadLayout(DialogBoxes::Preview::DestDirUsers);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->tDestDir1, &QLineEdit::textChanged, this,
            [this] { folderChanged(*m_ui->tDestDir1, m_changes1, sDirPath1); });
    connect(m_ui->tDestDir2, &QLineEdit::textChanged, this,
            [this] { folderChanged(*m_ui->tDestDir2, m_changes2, sDirPath2); });
}

InstDlgDestDirUsers::~InstDlgDestDirUsers() = default;

void InstDlgDestDirUsers::fill(const QString& text, const ::ov::DlgDestDirDlgUsers::Boxes& b)
{
    m_ui->sText->setText(text);
    const DialogBoxes::RunTexts& texts = look().texts;
    m_ui->Option1->setText(b.tOptionText1.isEmpty() ? texts.currentUser : b.tOptionText1);
    m_ui->Option2->setText(b.tOptionText2.isEmpty() ? texts.allUsers : b.tOptionText2);
    m_restoring = true;
    m_ui->tDestDir1->setText(b.tDestinationFolder1);
    m_ui->tDestDir2->setText(b.tDestinationFolder2);
    m_restoring = false;
    m_ui->labAdditionalInfo1->setText(b.tAdditionalInfo1);
    m_ui->labAdditionalInfo2->setText(b.tAdditionalInfo2);
    (b.cDefault2 ? m_ui->Option2 : m_ui->Option1)->setChecked(true);
}

void InstDlgDestDirUsers::setFolderBoxes(bool white, bool changeable)
{
    for (QLineEdit* box : {m_ui->tDestDir1, m_ui->tDestDir2}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, white || changeable ? QColor(255, 255, 255) : palette().color(QPalette::Button));
        box->setPalette(p);
        // With white set, the boxes keep whatever read-only state they had, since changeable is
        // then not applied.
        if (!white) box->setReadOnly(!changeable);
    }
}

void InstDlgDestDirUsers::showEvent(QShowEvent* event)
{
    // The base class paints its near-white at the first showing; called after the loop, it would
    // cover the pure white.
    InstDlgBase::showEvent(event);
    if (!look().whiteBackground) return;
    for (QWidget* w : {static_cast<QWidget*>(this), findChild<QWidget*>(QStringLiteral("PictureX")),
                       static_cast<QWidget*>(m_ui->Option1), static_cast<QWidget*>(m_ui->Option2),
                       static_cast<QWidget*>(m_ui->tDestDir1), static_cast<QWidget*>(m_ui->tDestDir2)})
        if (w) paintPureWhite(*w);
}

void InstDlgDestDirUsers::folderChanged(QLineEdit& box, int& counter, const QString& stored)
{
    if (m_restoring || !look().whiteBackground) return;
    ++counter;
    // Edits one to four pass this test; the fifth brings the counter to 5 and makes the box
    // read-only.
    if (counter > 4) {
        box.setReadOnly(true);
        return;
    }
    if (!bLockedTextControls) return;
    // The stored path comes back, the caret where the typing left it.
    const int caret = box.cursorPosition();
    m_restoring = true;
    box.setText(stored);
    // setText moves the caret to the end. Typing after the six characters of C:\App leaves it at
    // 7, which is cut to 6; a caret at 3 stays at 3.
    box.setCursorPosition(std::min(caret, int(stored.size())));
    m_restoring = false;
}

} // namespace ov::ui
