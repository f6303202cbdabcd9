/*
 * Lets the user choose two compression options that exclude each other. The caller sets both
 * boxes, runs the dialog and reads them back if OKPressed is set; nothing is copied to the project
 * here except the changed mark. Since both buttons merely hide the dialog, the return value of
 * exec() does not tell OK from Cancel.
 */
#include "editor/ui/builder/DlgCompressOptions.h"

#include "editor/project/ProjectStateData.h"
#include "editor/ui/project/FormParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ov::ui {

DlgCompressOptions::DlgCompressOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgCompressOptions"));
    setWindowTitle(QStringLiteral("Compression options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    cUseCompression = named(new QCheckBox(QStringLiteral("&Use compression"), this), "cUseCompression");
    cKeepCompressedFilesOneAndOne =
        named(new QCheckBox(QStringLiteral("&Do not concatenate files"), this), "cKeepCompressedFilesOneAndOne");
    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");

    auto* buttons = buttonRow({cmdOK, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cUseCompression);
    layout->addWidget(cKeepCompressedFilesOneAndOne);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Also when the caller sets the value: the lock follows the box whoever ticks it.
    connect(cKeepCompressedFilesOneAndOne, &QCheckBox::toggled, this,
            &DlgCompressOptions::cKeepCompressedFilesOneAndOne_Click);
    connect(cmdOK, &QPushButton::clicked, this, &DlgCompressOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgCompressOptions::cmdCancel_Click);
}

void DlgCompressOptions::cKeepCompressedFilesOneAndOne_Click(bool checked)
{
    if (checked) {
        // Unticked before it is locked, so a disabled box never keeps a tick that the user cannot
        // remove. Unlocking later does not bring the old tick back.
        cUseCompression->setChecked(false);
        cUseCompression->setEnabled(false);
    } else {
        cUseCompression->setEnabled(true);
    }
}

void DlgCompressOptions::cmdOK_Click()
{
    OKPressed = true;
    // Set on every OK, even when neither box was altered.
    stateData().bProjectChanged = true;
    hide();
}

void DlgCompressOptions::cmdCancel_Click()
{
    // Cleared explicitly, so an earlier OK on the same object does not count.
    OKPressed = false;
    hide();
}

// Escape and the title-bar button count as Cancel.
void DlgCompressOptions::reject()
{
    cmdCancel_Click();
    QDialog::reject();
}

} // namespace ov::ui
