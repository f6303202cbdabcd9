#include "programs/probeapp/ProbeDialog.h"

#include "programs/probeapp/ProbeIcon.h"
#include "ui_ProbeDialog.h"

namespace probeapp {

ProbeDialog::ProbeDialog(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::ProbeDialog>())
{
    m_ui->setupUi(this);
    // A modal frame: no resizing, no help button, a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setWindowIcon(probeIcon());
}

ProbeDialog::~ProbeDialog() = default;

} // namespace probeapp
