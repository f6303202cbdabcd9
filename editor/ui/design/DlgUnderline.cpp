#include "editor/ui/design/DlgUnderline.h"

#include "ui_DlgUnderline.h"

#include "editor/builder/BuildJob.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/HtmlHelp.h"

#include <QButtonGroup>

namespace ov::ui {

DlgUnderline::DlgUnderline(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgUnderline>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    ui->UpDownArr->setRange(3, ov::DlgUnderline::MaxHeight);
    const std::array buttons{ui->oNoUnderline, ui->oSimpleUnderline, ui->oMistyUnderline, ui->oBlendUnderline};
    for (int n = 0; n < 4; ++n)
        connect(buttons[std::size_t(n)], &QRadioButton::clicked, this, [this, n] { applyKind(n); });
    auto color = [this](QWidget* swatch) {
        qint32 c = DesignDialogParts::swatchColor(*swatch);
        if (DesignDialogParts::pickColor(pickers(), c)) DesignDialogParts::setSwatch(*swatch, c);
    };
    connect(ui->CmdColor1, &QPushButton::clicked, this, [this, color] { color(ui->srColor1); });
    connect(ui->CmdColor2, &QPushButton::clicked, this, [this, color] { color(ui->srColor2); });
    connect(ui->tUnderlineHeight, &QLineEdit::editingFinished, this, &DlgUnderline::heightCheck);
    connect(ui->UpDownArr, &QScrollBar::valueChanged, this,
            [this](int v) { ui->tUnderlineHeight->setText(QString::number(v)); });
    connect(ui->CmdHelp, &QPushButton::clicked, this, [this] {
        const QString chm = text::editorFolderOf(buildEnvironment().sEditorFolder, QStringLiteral("OV.CHM"));
        orvane::platform::htmlHelp(std::uintptr_t(winId()), text::nativeOf(chm), orvane::platform::HelpContext, 170);
    });
    connect(ui->OKButton, &QPushButton::clicked, this, &DlgUnderline::OKButton_Click);
    connect(ui->CancelButton, &QPushButton::clicked, this, &DlgUnderline::reject);
}

DlgUnderline::~DlgUnderline() = default;

CommonDialogs& DlgUnderline::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

int DlgUnderline::GetUnderlineTypeNr() const
{
    if (ui->oBlendUnderline->isChecked()) return 3;
    if (ui->oMistyUnderline->isChecked()) return 2;
    if (ui->oSimpleUnderline->isChecked()) return 1;
    return 0;
}

void DlgUnderline::SetUnderlineTypeNr(int n)
{
    const std::array buttons{ui->oNoUnderline, ui->oSimpleUnderline, ui->oMistyUnderline, ui->oBlendUnderline};
    for (auto* b : buttons) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (n < 0 || n > 3) return;
    buttons[std::size_t(n)]->setChecked(true);
    applyKind(n);
}

void DlgUnderline::applyKind(int n)
{
    const auto row = ov::DlgUnderline::Kind(n, projectData().lTitleForeColor);
    if (n == 0) {
        ui->CmdColor1->setEnabled(false);
        ui->CmdColor2->setEnabled(false);
        return;
    }
    ui->CmdColor1->setEnabled(row.color1Enabled);
    ui->CmdColor2->setEnabled(row.color2Enabled);
    if (row.color1) DesignDialogParts::setSwatch(*ui->srColor1, *row.color1);
    if (row.color2) DesignDialogParts::setSwatch(*ui->srColor2, *row.color2);
    if (row.arrowsMinimum) {
        const QSignalBlocker block(ui->UpDownArr);
        ui->UpDownArr->setMinimum(*row.arrowsMinimum);
    }
    if (row.height) {
        ui->tUnderlineHeight->setText(*row.height);
        const QSignalBlocker block(ui->UpDownArr);
        ui->UpDownArr->setValue(row.height->toInt());
    }
}

void DlgUnderline::heightCheck()
{
    const RuledValue r = ov::DlgUnderline::HeightRule(ui->tUnderlineHeight->text(), ui->oMistyUnderline->isChecked());
    if (r.text != ui->tUnderlineHeight->text()) ui->tUnderlineHeight->setText(r.text);
    const QSignalBlocker block(ui->UpDownArr);
    ui->UpDownArr->setValue(r.arrows);
}

void DlgUnderline::OKButton_Click()
{
    ProjectData& d = projectData();
    d.bProjectChanged = true;
    d.iUnderlineType = qint16(GetUnderlineTypeNr());
    d.lUnderlineColor1 = DesignDialogParts::swatchColor(*ui->srColor1);
    d.lUnderlineColor2 = DesignDialogParts::swatchColor(*ui->srColor2);
    if (ui->tUnderlineHeight->text().isEmpty()) ui->tUnderlineHeight->setText(QStringLiteral("3"));
    d.iUnderlineHeight = ov::DlgUnderline::StoredHeight(ui->tUnderlineHeight->text());
    d.iUnderlineTextOnly = ui->cUnderlineTextOnly->isChecked() ? 1 : 0;
    stored = true;
    accept();
}

void DlgUnderline::reject() { QDialog::reject(); }

} // namespace ov::ui
