/*
 * Edits an underline's kind, two colours, height and text-only flag, and writes them to the
 * project itself on OK. load() fills the controls; a click on a kind runs applyKind(), which takes
 * default colours, limits and height from the rules. The height is held twice, in the text box and
 * in the arrows' scroll bar: the bar writes the text as it moves, and finished text sets the bar
 * with its signals blocked.
 */
#include "editor/ui/design/DlgUnderline.h"

#include "ui_DlgUnderline.h"

#include "editor/builder/BuildJob.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "platform/HtmlHelp.h"

#include <QButtonGroup>

namespace ov::ui {

DlgUnderline::DlgUnderline(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgUnderline>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    // A scroll bar clamps to its range, so the range has to stand before load() sets a value.
    m_ui->UpDownArr->setRange(3, ov::DlgUnderline::MaxHeight);
    const std::array buttons{m_ui->oNoUnderline, m_ui->oSimpleUnderline, m_ui->oMistyUnderline, m_ui->oBlendUnderline};
    // The place in the array is the kind number used throughout: 0 none, 1 simple, 2 misty, 3
    // blend.
    for (int n = 0; n < 4; ++n)
        connect(buttons[std::size_t(n)], &QRadioButton::clicked, this, [this, n] { applyKind(n); });
    auto color = [this](QWidget* swatch) {
        qint32 c = DesignDialogParts::swatchColor(*swatch);
        if (DesignDialogParts::pickColor(pickers(), c)) DesignDialogParts::setSwatch(*swatch, c);
    };
    connect(m_ui->CmdColor1, &QPushButton::clicked, this, [this, color] { color(m_ui->srColor1); });
    connect(m_ui->CmdColor2, &QPushButton::clicked, this, [this, color] { color(m_ui->srColor2); });
    connect(m_ui->tUnderlineHeight, &QLineEdit::editingFinished, this, &DlgUnderline::heightCheck);
    connect(m_ui->UpDownArr, &QScrollBar::valueChanged, this,
            [this](int v) { m_ui->tUnderlineHeight->setText(QString::number(v)); });
    connect(m_ui->CmdHelp, &QPushButton::clicked, this, [this] {
        const QString chm = text::editorFolderOf(buildEnvironment().sEditorFolder, QStringLiteral("OV.CHM"));
        orvane::platform::htmlHelp(std::uintptr_t(winId()), text::nativeOf(chm), orvane::platform::HelpContext, 170);
    });
    connect(m_ui->OKButton, &QPushButton::clicked, this, &DlgUnderline::OKButton_Click);
    connect(m_ui->CancelButton, &QPushButton::clicked, this, &DlgUnderline::reject);
}

DlgUnderline::~DlgUnderline() = default;

void DlgUnderline::load(const ProjectDesignData& d)
{
    // Kind first: applyKind() may write default colours and a default height, and the stored
    // values below must come last.
    SetUnderlineTypeNr(d.iUnderlineType);
    DesignDialogParts::setSwatch(*m_ui->srColor1, d.lUnderlineColor1);
    DesignDialogParts::setSwatch(*m_ui->srColor2, d.lUnderlineColor2);
    m_ui->tUnderlineHeight->setText(QString::number(d.iUnderlineHeight));
    {
        // Without the block a clamped value could overwrite the text: for a stored height of 1, a
        // bar that moves to its minimum of 3 would write "3" into the box.
        const QSignalBlocker block(m_ui->UpDownArr);
        m_ui->UpDownArr->setValue(d.iUnderlineHeight);
    }
    m_ui->cUnderlineTextOnly->setChecked(d.iUnderlineTextOnly != 0);
}

// A picker given from outside wins on each call, even after an own one was made.
CommonDialogs& DlgUnderline::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

int DlgUnderline::GetUnderlineTypeNr() const
{
    if (m_ui->oBlendUnderline->isChecked()) return 3;
    if (m_ui->oMistyUnderline->isChecked()) return 2;
    if (m_ui->oSimpleUnderline->isChecked()) return 1;
    return 0;
}

// A number outside 0 to 3, such as 7, leaves the four options off; GetUnderlineTypeNr() then
// returns 0, and that is what OK stores.
void DlgUnderline::SetUnderlineTypeNr(int n)
{
    const std::array buttons{m_ui->oNoUnderline, m_ui->oSimpleUnderline, m_ui->oMistyUnderline, m_ui->oBlendUnderline};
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
    const auto row = ov::DlgUnderline::Kind(n, designData().lTitleForeColor);
    // Kind 0 just locks the colour buttons; colours and height stay as they are for a later change
    // of kind.
    if (n == 0) {
        m_ui->CmdColor1->setEnabled(false);
        m_ui->CmdColor2->setEnabled(false);
        return;
    }
    m_ui->CmdColor1->setEnabled(row.color1Enabled);
    m_ui->CmdColor2->setEnabled(row.color2Enabled);
    if (row.color1) DesignDialogParts::setSwatch(*m_ui->srColor1, *row.color1);
    if (row.color2) DesignDialogParts::setSwatch(*m_ui->srColor2, *row.color2);
    // The minimum goes before the height, or the old limit could clamp the new value. Raising it
    // can move the bar by itself, hence the block.
    if (row.arrowsMinimum) {
        const QSignalBlocker block(m_ui->UpDownArr);
        m_ui->UpDownArr->setMinimum(*row.arrowsMinimum);
    }
    if (row.height) {
        m_ui->tUnderlineHeight->setText(*row.height);
        const QSignalBlocker block(m_ui->UpDownArr);
        m_ui->UpDownArr->setValue(row.height->toInt());
    }
}

void DlgUnderline::heightCheck()
{
    const RuledValue r =
        ov::DlgUnderline::HeightRule(m_ui->tUnderlineHeight->text(), m_ui->oMistyUnderline->isChecked());
    if (r.text != m_ui->tUnderlineHeight->text()) m_ui->tUnderlineHeight->setText(r.text);
    const QSignalBlocker block(m_ui->UpDownArr);
    m_ui->UpDownArr->setValue(r.arrows);
}

void DlgUnderline::OKButton_Click()
{
    ProjectDesignData& d = designData();
    stateData().bProjectChanged = true;
    d.iUnderlineType = qint16(GetUnderlineTypeNr());
    d.lUnderlineColor1 = DesignDialogParts::swatchColor(*m_ui->srColor1);
    d.lUnderlineColor2 = DesignDialogParts::swatchColor(*m_ui->srColor2);
    // An empty box counts as 3, the lowest height the bar starts with.
    if (m_ui->tUnderlineHeight->text().isEmpty()) m_ui->tUnderlineHeight->setText(QStringLiteral("3"));
    d.iUnderlineHeight = ov::DlgUnderline::StoredHeight(m_ui->tUnderlineHeight->text());
    d.iUnderlineTextOnly = m_ui->cUnderlineTextOnly->isChecked() ? 1 : 0;
    stored = true;
    accept();
}

// The controls' values reach the project in OKButton_Click() alone, so Cancel has nothing to undo.
void DlgUnderline::reject() { QDialog::reject(); }

} // namespace ov::ui
