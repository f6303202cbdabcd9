#include "editor/ui/design/DlgDesTextbox.h"

#include "ui_DlgDesTextbox.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/General.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

namespace {
constexpr int MaxBoxText = 3000;
}

DlgDesTextbox::DlgDesTextbox(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesTextbox>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    showFontDescriptions();
    connect(ui->tTitleText, &QLineEdit::textChanged, this, [this] { ui->cShowTextBox->setChecked(true); });
    connect(ui->tBoxText, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds at most 3000 characters, line breaks included.
        const QString t = ui->tBoxText->toPlainText();
        if (t.size() > MaxBoxText) {
            const QSignalBlocker block(ui->tBoxText);
            ui->tBoxText->setPlainText(t.left(MaxBoxText));
            ui->tBoxText->moveCursor(QTextCursor::End);
        }
        ui->cShowTextBox->setChecked(true);
    });
    connect(ui->cmdTitleFont, &QPushButton::clicked, this, [this] { chooseFont(true); });
    connect(ui->cmdTextBoxFont, &QPushButton::clicked, this, [this] { chooseFont(false); });
    connect(ui->cmdSetBackColor, &QPushButton::clicked, this, [this] {
        qint32 c = DesignDialogParts::swatchColor(*ui->srBackColor);
        if (DesignDialogParts::pickColor(pickers(), c)) DesignDialogParts::setSwatch(*ui->srBackColor, c);
    });
    connect(ui->tWidth, &QLineEdit::editingFinished, this,
            [this] { ui->tWidth->setText(ov::DlgDesTextbox::SizeRule(ui->tWidth->text(), canvasWidthPixels)); });
    connect(ui->tHeight, &QLineEdit::editingFinished, this,
            [this] { ui->tHeight->setText(ov::DlgDesTextbox::SizeRule(ui->tHeight->text(), canvasHeightPixels)); });
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        projectData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, &DlgDesTextbox::reject);
    ui->tTitleText->setFocus();
}

DlgDesTextbox::~DlgDesTextbox() = default;

CommonDialogs& DlgDesTextbox::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

void DlgDesTextbox::showFontDescriptions()
{
    const ProjectData& d = projectData();
    ui->sBoxTitleFont->setText(General::GetFontDescription(d.sBoxTitleFontName, d.iBoxTitleFontSize,
                                                           d.bBoxTitleFontBold, d.bBoxTitleFontItalic));
    ui->sBoxTextFont->setText(
        General::GetFontDescription(d.sBoxTextFontName, d.iBoxTextFontSize, d.bBoxTextFontBold, d.bBoxTextFontItalic));
}

void DlgDesTextbox::chooseFont(bool title)
{
    ProjectData& d = projectData();
    QString& name = title ? d.sBoxTitleFontName : d.sBoxTextFontName;
    qint16& size = title ? d.iBoxTitleFontSize : d.iBoxTextFontSize;
    bool& bold = title ? d.bBoxTitleFontBold : d.bBoxTextFontBold;
    bool& italic = title ? d.bBoxTitleFontItalic : d.bBoxTextFontItalic;
    qint32& color = title ? d.lBoxTitleColor : d.lBoxTextColor;
    DesignDialogParts::FontChoice f{name, double(size), bold, italic, false, false, color};
    DesignDialogParts::pickFontWithColor(pickers(), f, false); // Cancel returns the preset
    name = f.name;
    size = ov::DlgDesTitle::FontSizeRule(f.size);
    bold = f.bold;
    italic = f.italic;
    color = f.color;
    d.bProjectChanged = true;
    showFontDescriptions();
}

void DlgDesTextbox::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
