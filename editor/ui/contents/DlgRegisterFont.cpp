/*
 * Asks whether a font is to be registered and under which name. Editing the name ticks
 * cRegisterFont, and ok() checks the name before it marks the project as changed and sets
 * OKPressed.
 */
#include "editor/ui/contents/DlgRegisterFont.h"

#include "ui_DlgRegisterFont.h"

#include "editor/contents/FontRegistration.h"
#include "editor/contents/Say.h"
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/DialogBase.h"

namespace ov::ui {

DlgRegisterFont::DlgRegisterFont(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgRegisterFont>())
{
    m_ui->setupUi(this);
    sFontFileName = m_ui->sFontFileName;
    tFontDesc = m_ui->tFontDesc;
    cRegisterFont = m_ui->cRegisterFont;
    cNeverReplaceExistingFonts = m_ui->cNeverReplaceExistingFonts;
    CmdOK = m_ui->CmdOK;
    CmdCancel = m_ui->CmdCancel;
    loadFixedDialog(*this);
    // This also fires when code sets a different text, so a caller that fills the dialog must set
    // cRegisterFont after tFontDesc or its value is lost.
    connect(tFontDesc, &QLineEdit::textChanged, this, [this] { cRegisterFont->setChecked(true); });
    connect(CmdOK, &QPushButton::clicked, this, &DlgRegisterFont::ok);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        OKPressed = false;
        reject();
    });
}

DlgRegisterFont::~DlgRegisterFont() = default;

void DlgRegisterFont::ok()
{
    // The name is stored in a row field; the project file separates those with ";".
    if (const auto refused = RowFields::RefusedField({{QStringLiteral("font name"), tFontDesc->text()}})) {
        contents::say(*refused, RowFields::InvalidCharactersTitle(), contents::MbIconCritical);
        tFontDesc->setFocus();
        return;
    }
    // A font cannot be registered without a name, so an empty one clears the tick instead of
    // blocking OK.
    if (tFontDesc->text().isEmpty()) cRegisterFont->setChecked(false);
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

} // namespace ov::ui
