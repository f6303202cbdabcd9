/*
 * Builds the preview of the registration box, whose fields depend on the dialog style, the region
 * and zip setting and the extended information switch.
 */
#include "editor/ui/dialogs/InstDlgNameCompany.h"

#include "editor/dialogs/AskDialogs.h"
#include "editor/dialogs/DialogSelection.h"

#include "ui_InstDlgNameCompany.h"

namespace ov::ui {

InstDlgNameCompany::InstDlgNameCompany(QWidget* parent)
    : InstDlgBase(parent), ui(std::make_unique<Ui::InstDlgNameCompany>())
{
    ui->setupUi(this);
    // Hidden by default, before the layout is loaded, and shown again below only when both
    // conditions hold. The casts give the braced list one element type, which pointers to
    // different widget classes would not.
    for (QWidget* w : {static_cast<QWidget*>(ui->labRegion), static_cast<QWidget*>(ui->labZip),
                       static_cast<QWidget*>(ui->tRegion), static_cast<QWidget*>(ui->tZip)})
        w->hide();
    loadLayout(DialogBoxes::Preview::NameCompany);
    if (DialogBoxes::isWindowsInstallerStyle() && DialogBoxes::bShowRegionAndZipInPreview) {
        for (QWidget* w : {static_cast<QWidget*>(ui->labRegion), static_cast<QWidget*>(ui->labZip),
                           static_cast<QWidget*>(ui->tRegion), static_cast<QWidget*>(ui->tZip)})
            w->show();
    }
    // This preview leaves the focus where it is.
    setFocusButton(QStringLiteral("-"));
    connect(ui->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

InstDlgNameCompany::~InstDlgNameCompany() = default;

void InstDlgNameCompany::showExtendedInfo(bool extended)
{
    // Fields 3 to 6 go together with their labels; Text1 and Text2 are not touched, so name and
    // company stay in both forms.
    for (QWidget* w :
         {static_cast<QWidget*>(ui->labText3), static_cast<QWidget*>(ui->Text3), static_cast<QWidget*>(ui->labText4),
          static_cast<QWidget*>(ui->Text4), static_cast<QWidget*>(ui->labText5), static_cast<QWidget*>(ui->Text5),
          static_cast<QWidget*>(ui->labText6), static_cast<QWidget*>(ui->Text6)})
        w->setVisible(extended);
}

void InstDlgNameCompany::setNameAndCompany(const QString& name, const QString& company)
{
    ui->Text1->setText(name);
    ui->Text2->setText(company);
}

} // namespace ov::ui
