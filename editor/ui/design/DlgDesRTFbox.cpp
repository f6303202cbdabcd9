/*
 * Edits formatted text in a QTextEdit along with its background, size and visibility. There are
 * three ways out: OK, refused while the file name is empty; Cancel; and Erase, which clears the
 * record at once and closes as a rejection with removed set, so a caller has to look at both
 * flags. A change to the document ticks the visibility box, so code that alters the text must set
 * that box afterwards or block the signal.
 */
#include "editor/ui/design/DlgDesRTFbox.h"

#include "ui_DlgDesRTFbox.h"

#include "editor/design/DesignObjectRules.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/project/CommonDialogs.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/RtfText.h"
#include "platform/Messages.h"

#include <QTextBlock>
#include <QTextCursor>

namespace ov::ui {

namespace {

// True when every character of the selection (or the format at the caret) has the property.
bool wholeSelection(const QTextCursor& cursor, const std::function<bool(const QTextCharFormat&)>& has)
{
    if (!cursor.hasSelection()) return has(cursor.charFormat());
    QTextCursor c(cursor.document());
    for (int pos = cursor.selectionStart(); pos < cursor.selectionEnd(); ++pos) {
        // charFormat describes the character before the position, hence the + 1: a selection from
        // 3 to 6 is tested at 4, 5 and 6, which covers characters 3, 4 and 5.
        c.setPosition(pos + 1);
        if (!has(c.charFormat())) return false;
    }
    return true;
}

} // namespace

DlgDesRTFbox::DlgDesRTFbox(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesRTFbox>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    OKPressed = false;
    // Formatting counts as a text change too, so making a word bold also ticks the box.
    connect(m_ui->RTFbox, &QTextEdit::textChanged, this, [this] { m_ui->cShowRTFbox->setChecked(true); });
    connect(m_ui->cmdRTFfont, &QPushButton::clicked, this, &DlgDesRTFbox::cmdRTFfont_Click);
    connect(m_ui->cmdBold, &QPushButton::clicked, this, [this] { toggle(0); });
    connect(m_ui->cmdItalic, &QPushButton::clicked, this, [this] { toggle(1); });
    connect(m_ui->cmdUnderline, &QPushButton::clicked, this, [this] { toggle(2); });
    connect(m_ui->cmdSetBackColor, &QPushButton::clicked, this, [this] {
        qint32 c = m_backColor;
        if (DesignDialogParts::pickColor(pickers(), c)) setBackColor(c);
        m_ui->RTFbox->setFocus();
    });
    // The canvas size is read when the edit ends, so the caller may still set canvasWidthPixels
    // after construction.
    connect(m_ui->tWidth, &QLineEdit::editingFinished, this,
            [this] { m_ui->tWidth->setText(ov::DlgDesRTFbox::WidthRule(m_ui->tWidth->text(), canvasWidthPixels)); });
    connect(m_ui->tHeight, &QLineEdit::editingFinished, this, [this] {
        m_ui->tHeight->setText(ov::DlgDesRTFbox::HeightRule(m_ui->tHeight->text(), canvasHeightPixels));
    });
    connect(m_ui->cmdErase, &QPushButton::clicked, this, &DlgDesRTFbox::cmdErase_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesRTFbox::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgDesRTFbox::reject);
    m_ui->RTFbox->setFocus();
}

// Defined here because destroying the unique_ptr members needs complete types, which the header
// only forward-declares.
DlgDesRTFbox::~DlgDesRTFbox() = default;

void DlgDesRTFbox::load(const ProjectDesignData& d, const std::optional<QByteArray>& rtf)
{
    m_ui->tWidth->setText(QString::number(d.iRTFboxWidth));
    m_ui->tHeight->setText(QString::number(d.iRTFboxHeight));
    setBackColor(d.lRTFboxBackColor);
    m_ui->tRTFfilename->setText(d.sRTFfilename);
    if (rtf) RtfText::read(*rtf, *m_ui->RTFbox->document());
    // After the text: reading it ticks the box.
    m_ui->cShowRTFbox->setChecked(d.bShowRTFbox);
}

void DlgDesRTFbox::store(ProjectDesignData& d) const
{
    // OK does not rerun the size rules, so store checks for itself. Text that is no whole number,
    // or a number beyond 16 bits such as 40000, leaves the record's old width in place.
    if (const auto w = wholeNumber(m_ui->tWidth->text()); w && *w <= INT16_MAX && *w >= INT16_MIN)
        d.iRTFboxWidth = qint16(*w);
    if (const auto h = wholeNumber(m_ui->tHeight->text()); h && *h <= INT16_MAX && *h >= INT16_MIN)
        d.iRTFboxHeight = qint16(*h);
    d.lRTFboxBackColor = m_backColor;
    d.bShowRTFbox = m_ui->cShowRTFbox->isChecked();
}

QString DlgDesRTFbox::fileName() const { return m_ui->tRTFfilename->text(); }

// The document belongs to the text edit, so the reference is good only while the dialog exists.
const QTextDocument& DlgDesRTFbox::document() const { return *m_ui->RTFbox->document(); }

CommonDialogs& DlgDesRTFbox::pickers()
{
    if (commonDialogs) return *commonDialogs;
    if (!m_own) m_own = std::make_unique<CommonDialogs>(this);
    return *m_own;
}

// Changes the stored number and the visible colour together; store and backColor read m_backColor,
// not the palette.
void DlgDesRTFbox::setBackColor(qint32 color)
{
    m_backColor = color;
    QPalette p = m_ui->RTFbox->palette();
    p.setColor(QPalette::Base, DesignDialogParts::windowsColor(color));
    m_ui->RTFbox->setPalette(p);
}

void DlgDesRTFbox::cmdRTFfont_Click()
{
    const QTextCursor cursor = m_ui->RTFbox->textCursor();
    const QTextCharFormat f = cursor.charFormat();
    const QColor fg = f.foreground().color();
    // pointSizeF is not positive for a font sized in pixels, so 10 is used then. The colour is
    // packed with red in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 =
    // 33023.
    DesignDialogParts::FontChoice choice{f.font().family(),
                                         f.font().pointSizeF() > 0 ? f.font().pointSizeF() : 10,
                                         f.font().bold(),
                                         f.font().italic(),
                                         f.font().strikeOut(),
                                         f.font().underline(),
                                         qint32(fg.red() | (fg.green() << 8) | (fg.blue() << 16))};
    if (!DesignDialogParts::pickFontWithColor(pickers(), choice, true)) return;
    // Merging a fresh format changes just the properties set below and keeps the others. A
    // selection of mixed styles takes on all of these, not only the ones altered in the picker.
    QTextCharFormat apply;
    apply.setFontFamilies({choice.name});
    apply.setFontPointSize(choice.size);
    apply.setFontWeight(choice.bold ? QFont::Bold : QFont::Normal);
    apply.setFontItalic(choice.italic);
    apply.setFontStrikeOut(choice.strikeout);
    apply.setFontUnderline(choice.underline);
    apply.setForeground(DesignDialogParts::windowsColor(choice.color));
    m_ui->RTFbox->mergeCurrentCharFormat(apply);
    m_ui->RTFbox->setFocus();
}

// 0 means bold, 1 italic, anything else underline. The property is turned off only when the whole
// selection has it: with two of five letters bold, the first click makes all five bold and the
// second makes them normal.
void DlgDesRTFbox::toggle(int which)
{
    m_ui->RTFbox->setFocus();
    const QTextCursor cursor = m_ui->RTFbox->textCursor();
    QTextCharFormat apply;
    if (which == 0) {
        const bool all = wholeSelection(cursor, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
        apply.setFontWeight(all ? QFont::Normal : QFont::Bold);
    } else if (which == 1) {
        const bool all = wholeSelection(cursor, [](const QTextCharFormat& f) { return f.fontItalic(); });
        apply.setFontItalic(!all);
    } else {
        const bool all = wholeSelection(cursor, [](const QTextCharFormat& f) { return f.fontUnderline(); });
        apply.setFontUnderline(!all);
    }
    m_ui->RTFbox->mergeCurrentCharFormat(apply);
}

void DlgDesRTFbox::cmdErase_Click()
{
    const int answer = orvane::platform::showMessage(ov::DlgDesRTFbox::RemoveQuestion, "Remove?",
                                                     orvane::platform::MbYesNo | orvane::platform::MbIconQuestion);
    if (answer != orvane::platform::IdYes) return;
    ProjectDesignData& d = designData();
    m_ui->tRTFfilename->clear();
    d.sRTFfilename.clear();
    {
        // Unblocked, clear would emit textChanged and tick the visibility box.
        const QSignalBlocker block(m_ui->RTFbox);
        m_ui->RTFbox->clear();
    }
    d.bShowRTFbox = false;
    // Closing as a rejection keeps a caller that stores on OKPressed from writing the controls
    // back over the cleared record; removed tells it what happened.
    removed = true;
    OKPressed = false;
    QDialog::reject();
}

void DlgDesRTFbox::cmdOK_Click()
{
    if (m_ui->tRTFfilename->text().isEmpty()) {
        orvane::platform::showMessage(ov::DlgDesRTFbox::MissingNameText, ov::DlgDesRTFbox::MissingNameTitle,
                                      orvane::platform::MbOk | orvane::platform::MbIconInformation);
        return;
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgDesRTFbox::reject()
{
    OKPressed = false;
    QDialog::reject();
}

} // namespace ov::ui
