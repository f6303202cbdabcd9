/*
 * Shows twelve copy options as check boxes and converts between them and a Ticks array. The
 * position of a box in boxes() ties everything together: it indexes the ticks and is cast to
 * F::Box when a box is toggled. A caller sets the ticks, shows the dialog, and reads ticks() back
 * if OKPressed is set.
 */
#include "editor/ui/contents/DlgCopyOptions.h"

#include "ui_DlgCopyOptions.h"

#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

namespace F = ::ov::FileInstallFlags;

DlgCopyOptions::DlgCopyOptions(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgCopyOptions>())
{
    m_ui->setupUi(this);
    cDateTimeCheck = m_ui->cDateTimeCheck;
    cVersionCheck = m_ui->cVersionCheck;
    cNeverReplace = m_ui->cNeverReplace;
    cWarnIfExist = m_ui->cWarnIfExist;
    cRegisterFile = m_ui->cRegisterFile;
    cActiveFile = m_ui->cActiveFile;
    cSharedFile = m_ui->cSharedFile;
    cWriteProtected = m_ui->cWriteProtected;
    cSetWriteProtection = m_ui->cSetWriteProtection;
    cMakeBackup = m_ui->cMakeBackup;
    cVersionNoCopyIfEqual = m_ui->cVersionNoCopyIfEqual;
    cNoUninstall = m_ui->cNoUninstall;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    loadFixedDialog(*this);
    const auto all = boxes();
    // The index becomes the F::Box value, so the order in boxes() has to match that enum.
    for (std::size_t i = 0; i < all.size(); ++i)
        connect(all[i], &QCheckBox::toggled, this, [this, i](bool on) { boxClicked(static_cast<F::Box>(i), on); });
    connectOkCancel(*this, cmdOK, cmdCancel, OKPressed);
}

DlgCopyOptions::~DlgCopyOptions() = default;

std::array<QCheckBox*, 12> DlgCopyOptions::boxes() const
{
    return {cDateTimeCheck, cVersionCheck,   cNeverReplace,       cWarnIfExist, cRegisterFile,         cActiveFile,
            cSharedFile,    cWriteProtected, cSetWriteProtection, cMakeBackup,  cVersionNoCopyIfEqual, cNoUninstall};
}

void DlgCopyOptions::boxClicked(F::Box box, bool on)
{
    // D, V and N exclude one another. Unticking passes through here without effect, which also
    // ends the signals raised by the clearing below.
    if (!on || (box != F::D && box != F::V && box != F::N)) return;
    for (F::Box other : {F::D, F::V, F::N})
        if (other != box) boxes()[other]->setChecked(false);
}

void DlgCopyOptions::setTicks(const F::Ticks& ticks)
{
    const auto all = boxes();
    // Clearing comes first so that no tick of an earlier call survives.
    for (QCheckBox* b : all)
        b->setChecked(false);
    // Ticking raises toggled, so the exclusion applies here too: with both D and V set, the one at
    // the higher index stays.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (ticks[i]) all[i]->setChecked(true);
}

F::Ticks DlgCopyOptions::ticks() const
{
    F::Ticks t{};
    const auto all = boxes();
    for (std::size_t i = 0; i < all.size(); ++i)
        t[i] = all[i]->isChecked();
    return t;
}

} // namespace ov::ui
