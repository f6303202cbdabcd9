/*
 * Sends its settings along two routes. Texts, background, size and options live in the controls,
 * filled by load and written back by store after OK. Fonts and text colours have no such buffer:
 * chooseFont writes them straight into designData() and sets the changed flag, so a later Cancel
 * does not undo them. Editing either text ticks cShowTextBox, which is why load sets that tick
 * after the texts.
 */
#include "editor/ui/design/DlgDesTextbox.h"

#include "ui_DlgDesTextbox.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/General.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

namespace {
// Counts a line break as one character; store widens breaks to two, so a full text with 10 breaks
// is saved as 3010 characters.
constexpr int MaxBoxText = 3000;
}

DlgDesTextbox::DlgDesTextbox(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesTextbox>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    showFontDescriptions();
    connect(m_ui->tTitleText, &QLineEdit::textChanged, this, [this] { m_ui->cShowTextBox->setChecked(true); });
    connect(m_ui->tBoxText, &QPlainTextEdit::textChanged, this, [this] {
        // The box holds at most 3000 characters, line breaks included.
        const QString t = m_ui->tBoxText->toPlainText();
        if (t.size() > MaxBoxText) {
            // Without the block, setPlainText would emit textChanged and enter this handler again.
            const QSignalBlocker block(m_ui->tBoxText);
            m_ui->tBoxText->setPlainText(t.left(MaxBoxText));
            // setPlainText puts the caret at the start, so it is moved to the end. A character
            // typed into the middle of a full text pushes out the last one and also sends the
            // caret there.
            m_ui->tBoxText->moveCursor(QTextCursor::End);
        }
        m_ui->cShowTextBox->setChecked(true);
    });
    connect(m_ui->cmdTitleFont, &QPushButton::clicked, this, [this] { chooseFont(true); });
    connect(m_ui->cmdTextBoxFont, &QPushButton::clicked, this, [this] { chooseFont(false); });
    connect(m_ui->cmdSetBackColor, &QPushButton::clicked, this, [this] {
        // The swatch itself holds the chosen colour until store reads it.
        qint32 c = DesignDialogParts::swatchColor(*m_ui->srBackColor);
        if (DesignDialogParts::pickColor(pickers(), c)) DesignDialogParts::setSwatch(*m_ui->srBackColor, c);
    });
    connect(m_ui->tWidth, &QLineEdit::editingFinished, this,
            [this] { m_ui->tWidth->setText(ov::DlgDesTextbox::SizeRule(m_ui->tWidth->text(), canvasWidthPixels)); });
    connect(m_ui->tHeight, &QLineEdit::editingFinished, this,
            [this] { m_ui->tHeight->setText(ov::DlgDesTextbox::SizeRule(m_ui->tHeight->text(), canvasHeightPixels)); });
    connect(m_ui->cmdOK, &QPushButton::clicked, this, [this] {
        stateData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesTextbox::reject);
    m_ui->tTitleText->setFocus();
}

DlgDesTextbox::~DlgDesTextbox() = default;

void DlgDesTextbox::load(const ProjectDesignData& d)
{
    m_ui->tTitleText->setText(d.sBoxTitle);
    m_ui->tBoxText->setPlainText(QString(d.sBoxText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    DesignDialogParts::setSwatch(*m_ui->srBackColor, d.lBoxBackColor);
    m_ui->cUseBackground->setChecked(d.bBoxUseBackColor);
    m_ui->tWidth->setText(QString::number(d.iBoxWidth));
    m_ui->tHeight->setText(QString::number(d.iBoxHeight));
    m_ui->cShowTextBox->setChecked(d.bShowTextBox);
    m_ui->cCenterBox->setChecked(d.bBoxCenter);
    m_ui->cPlaceBelowTitle->setChecked(d.bBoxPlaceBelowTitle);
}

void DlgDesTextbox::store(ProjectDesignData& d) const
{
    d.sBoxTitle = m_ui->tTitleText->text();
    // toPlainText separates lines with a bare line feed, so the replacement cannot double a
    // carriage return; load does the reverse.
    d.sBoxText = m_ui->tBoxText->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    d.lBoxBackColor = DesignDialogParts::swatchColor(*m_ui->srBackColor);
    d.bBoxUseBackColor = m_ui->cUseBackground->isChecked();
    d.bShowTextBox = m_ui->cShowTextBox->isChecked();
    d.bBoxCenter = m_ui->cCenterBox->isChecked();
    d.bBoxPlaceBelowTitle = m_ui->cPlaceBelowTitle->isChecked();
    // A width that is no whole number or does not fit 16 bits, such as 40000, is skipped and the
    // record keeps its own.
    if (const auto w = wholeNumber(m_ui->tWidth->text()); w && *w <= INT16_MAX && *w >= INT16_MIN)
        d.iBoxWidth = qint16(*w);
    if (const auto h = wholeNumber(m_ui->tHeight->text()); h && *h <= INT16_MAX && *h >= INT16_MIN)
        d.iBoxHeight = qint16(*h);
}

CommonDialogs& DlgDesTextbox::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

// Reads designData(), where chooseFont writes, and not the record given to load. It also runs in
// the constructor, so the project's design must be in place before the dialog is created.
void DlgDesTextbox::showFontDescriptions()
{
    const ProjectDesignData& d = designData();
    m_ui->sBoxTitleFont->setText(General::GetFontDescription(d.sBoxTitleFontName, d.iBoxTitleFontSize,
                                                             d.bBoxTitleFontBold, d.bBoxTitleFontItalic));
    m_ui->sBoxTextFont->setText(
        General::GetFontDescription(d.sBoxTextFontName, d.iBoxTextFontSize, d.bBoxTextFontBold, d.bBoxTextFontItalic));
}

void DlgDesTextbox::chooseFont(bool title)
{
    ProjectDesignData& d = designData();
    // The references select the title's or the text's fields in the live record, so the
    // assignments after the picker need no second branch.
    QString& name = title ? d.sBoxTitleFontName : d.sBoxTextFontName;
    qint16& size = title ? d.iBoxTitleFontSize : d.iBoxTextFontSize;
    bool& bold = title ? d.bBoxTitleFontBold : d.bBoxTextFontBold;
    bool& italic = title ? d.bBoxTitleFontItalic : d.bBoxTextFontItalic;
    qint32& color = title ? d.lBoxTitleColor : d.lBoxTextColor;
    // Strikeout and underline go in as false and are not read back.
    DesignDialogParts::FontChoice f{name, double(size), bold, italic, false, false, color};
    DesignDialogParts::pickFontWithColor(pickers(), f, false); // Cancel returns the preset
    name = f.name;
    // The rule runs after Cancel as well, on the size that was preset.
    size = ov::DlgDesTitle::FontSizeRule(f.size);
    bold = f.bold;
    italic = f.italic;
    color = f.color;
    stateData().bProjectChanged = true;
    showFontDescriptions();
}

void DlgDesTextbox::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
