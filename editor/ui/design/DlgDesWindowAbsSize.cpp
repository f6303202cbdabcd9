#include "editor/ui/design/DlgDesWindowAbsSize.h"

#include "ui_DlgDesWindowAbsSize.h"

#include "editor/design/DesignDialogRules.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesWindowAbsSize::DlgDesWindowAbsSize(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::DlgDesWindowAbsSize>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    connect(ui->tWidth, &QLineEdit::editingFinished, this, [this] { sizeRule(ui->tWidth); });
    connect(ui->tHeight, &QLineEdit::editingFinished, this, [this] { sizeRule(ui->tHeight); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDesWindowAbsSize::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesWindowAbsSize::reject);
}

DlgDesWindowAbsSize::~DlgDesWindowAbsSize() = default;

void DlgDesWindowAbsSize::sizeRule(QLineEdit* box)
{
    const QString ruled = ov::DlgDesWindowAbsSize::SizeRule(box->text());
    if (ruled != box->text()) box->setText(ruled);
}

void DlgDesWindowAbsSize::cmdOK_Click()
{
    // The box left last has had no lost focus yet.
    sizeRule(ui->tWidth);
    sizeRule(ui->tHeight);
    ui->tWidth->setText(ui->tWidth->text().trimmed());
    ui->tHeight->setText(ui->tHeight->text().trimmed());
    projectData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesWindowAbsSize::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
