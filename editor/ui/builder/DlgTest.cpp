#include "editor/ui/builder/DlgTest.h"

#include "editor/builder/TestInstallation.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/FormParts.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ov::ui {

DlgTest::DlgTest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgTest"));
    setWindowTitle(QStringLiteral("Test"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    lblInfo = named(new QLabel(QStringLiteral("Here you can start a simulated installation. Dialog boxes, graphics, "
                                              "gauges, background etc will be shown in the same way as in a real "
                                              "installation, but no files are actually copied."),
                               this),
                    "lblInfo");
    lblInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblInfo->setWordWrap(true);
    lblInfo->setMinimumWidth(320);
    cmdStartTest = named(new QPushButton(QStringLiteral("&Start simulation"), this), "cmdStartTest");
    cmdStartTest->setDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("Close"), this), "cmdCancel");

    auto* buttons = buttonRow({cmdStartTest, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdStartTest, &QPushButton::clicked, this, &DlgTest::cmdStartTest_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgTest::cmdCancel_Click);
    EditorFontHandling::ApplyEditorFont(*this);
}

void DlgTest::cmdStartTest_Click()
{
    ov::DlgTest::StartSimulation();
    hide();
}

void DlgTest::cmdCancel_Click() { hide(); }

void OpenTestDialogBox(QWidget* owner)
{
    DlgTest dlg(owner);
    DialogSeam::showModal(dlg);
}

} // namespace ov::ui
