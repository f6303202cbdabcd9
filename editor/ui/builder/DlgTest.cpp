/*
 * Offers a modal choice between starting a simulated installation and closing. Both buttons end by
 * hiding the dialog, which lives only for the duration of OpenTestDialogBox.
 */
#include "editor/ui/builder/DlgTest.h"

#include "editor/builder/TestInstallation.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

#include "ui_DlgTest.h"

#include <QLabel>
#include <QPushButton>

namespace ov::ui {

DlgTest::DlgTest(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgTest>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The public pointers refer to widgets the form created; they must not be deleted through
    // these members.
    lblInfo = m_ui->lblInfo;
    cmdStartTest = m_ui->cmdStartTest;
    cmdCancel = m_ui->cmdCancel;
    connect(cmdStartTest, &QPushButton::clicked, this, &DlgTest::cmdStartTest_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgTest::cmdCancel_Click);
    EditorFontHandling::ApplyEditorFont(*this);
}

DlgTest::~DlgTest() = default;

void DlgTest::cmdStartTest_Click()
{
    // The dialog is hidden only after this call returns.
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
