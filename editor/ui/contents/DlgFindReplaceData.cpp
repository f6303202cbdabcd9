/*
 * Takes the search text, the replacement and the part-of-text choice for one column of the file
 * list. The column given to the constructor sets the limits of the boxes, the key handling and the
 * check made on OK. The replacing itself is left to the caller, who reads the boxes once OKPressed
 * is set.
 */
#include "editor/ui/contents/DlgFindReplaceData.h"

#include "editor/project/ProjectStateData.h"
#include "ui_DlgFindReplaceData.h"

#include "editor/contents/DestinationFolders.h"
#include "editor/contents/Say.h"
#include "editor/ui/contents/DialogBase.h"

#include <QKeyEvent>

namespace ov::ui {

DlgFindReplaceData::DlgFindReplaceData(SearchReplace::Column column, QWidget* parent)
    : QDialog(parent), m_column(column), m_ui(std::make_unique<::Ui::DlgFindReplaceData>())
{
    m_ui->setupUi(this);
    tFindThis = m_ui->tFindThis;
    tReplaceWith = m_ui->tReplaceWith;
    cPartOfText = m_ui->cPartOfText;
    OKButton = m_ui->OKButton;
    CancelButton = m_ui->CancelButton;
    loadFixedDialog(*this);
    bRepCopyInst = column == SearchReplace::Column::CopyOptions;
    // Copy options take at most 10 characters and no part-of-text choice; the other columns take
    // 255 and allow it.
    tReplaceWith->setMaxLength(bRepCopyInst ? 10 : 255);
    cPartOfText->setEnabled(!bRepCopyInst);
    tReplaceWith->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &DlgFindReplaceData::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgFindReplaceData::~DlgFindReplaceData() = default;

bool DlgFindReplaceData::eventFilter(QObject* watched, QEvent* event)
{
    if (bRepCopyInst && watched == tReplaceWith && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Every key that gives a character types a letter: upper case, anything else "X".
        const QString text = key->key() == Qt::Key_Backspace ? QStringLiteral("\b") : key->text();
        // Keys without a printable character, such as the arrows, Tab or Return, go on to the box
        // and the dialog as usual.
        if (!text.isEmpty() && (text.at(0).isPrint() || key->key() == Qt::Key_Backspace)) {
            // insert() replaces a selection and respects the maximum length, so a full box takes
            // no further letter.
            tReplaceWith->insert(QString(SearchReplace::CopyOptionsKey(text.at(0))));
            // The key ends here; otherwise the box would type the original character as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A refused replacement keeps the dialog open and leaves the project unmarked.
void DlgFindReplaceData::OKButton_Click()
{
    // A ";" would shift the fields of the saved row.
    if (const auto refused = SearchReplace::RefusedReplacement(m_column, tReplaceWith->text())) {
        contents::say(*refused, DestinationFolders::InvalidCharactersTitle(), contents::MbIconCritical);
        return;
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

} // namespace ov::ui
