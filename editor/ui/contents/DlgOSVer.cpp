/*
 * Lets the user pick a minimum Windows version by its position in a fixed list. OSIndex carries
 * the starting choice in and, after OK, the chosen one out.
 */
#include "editor/ui/contents/DlgOSVer.h"

#include "ui_DlgOSVer.h"

#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

DlgOSVer::DlgOSVer(int osIndex, QWidget* parent)
    : QDialog(parent), OSIndex(osIndex), m_ui(std::make_unique<::Ui::DlgOSVer>())
{
    m_ui->setupUi(this);
    cbOS = m_ui->cbOS;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    // The order of the entries is the stored meaning: an OSIndex of 0 stands for all versions and
    // 2 for Windows Vista, so a new entry belongs at the end.
    cbOS->addItems(
        {QStringLiteral("All Windows versions"), QStringLiteral("Windows XP"), QStringLiteral("Windows Vista")});
    cbOS->setCurrentIndex(OSIndex);
    // OK copies the chosen entry first.
    connect(cmdOK, &QPushButton::pressed, this, [this] { OSIndex = cbOS->currentIndex(); });
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed);
}

DlgOSVer::~DlgOSVer() = default;

} // namespace ov::ui
