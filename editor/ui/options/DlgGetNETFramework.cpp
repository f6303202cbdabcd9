/*
 * Shows the controls and leaves the decisions to the functions in G. After a click the widgets are
 * copied into a Controls value, a G function changes it, and show() writes it back. The caller
 * must set nNETVersion after construction and before the first show, because loading happens in
 * showEvent and depends on it.
 */
#include "editor/ui/options/DlgGetNETFramework.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgGetNETFramework.h"

#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

namespace G = ::ov::DlgGetNETFramework;

DlgGetNETFramework::DlgGetNETFramework(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgGetNETFramework>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    // The rules receive the language as an index into this list, so the order matters: 0 is
    // English, 3 is Swedish.
    m_ui->cbLanguage->addItems(
        {QStringLiteral("English"), QStringLiteral("German"), QStringLiteral("Spanish"), QStringLiteral("Swedish")});
    // clicked and activated come from the user only. The changes show() makes therefore do not
    // start act() again.
    connect(m_ui->oDownload, &QRadioButton::clicked, this, [this] { act(&G::DownloadClicked); });
    connect(m_ui->oInstall, &QRadioButton::clicked, this, [this] { act(&G::InstallClicked); });
    connect(m_ui->cbLanguage, &QComboBox::activated, this, [this] { act(&G::LanguageClicked); });
    connect(m_ui->CmdUseStandard, &VIDoziza::Click, this, [this] { act(&G::StandardClicked); });
    connect(m_ui->CmdOK, &VIDoziza::Click, this, [this] { CmdOK_Click(); });
    connect(m_ui->CmdCancel, &VIDoziza::Click, this, &QDialog::reject);
}

DlgGetNETFramework::~DlgGetNETFramework() = default;

G::Controls DlgGetNETFramework::controls() const
{
    return {m_ui->oDownload->isChecked(), m_ui->oInstall->isChecked(), m_ui->cbLanguage->currentIndex(),
            m_ui->tPath->text(), m_ui->tParameters->text()};
}

// Radio buttons are only ever switched on here; the group releases the other one. The texts are
// compared first because setText would move the cursor even when nothing changed.
void DlgGetNETFramework::show(const G::Controls& c)
{
    m_ui->cbLanguage->setCurrentIndex(c.cbLanguage);
    if (c.oDownload) m_ui->oDownload->setChecked(true);
    if (c.oInstall) m_ui->oInstall->setChecked(true);
    if (m_ui->tPath->text() != c.tPath) m_ui->tPath->setText(c.tPath);
    if (m_ui->tParameters->text() != c.tParameters) m_ui->tParameters->setText(c.tParameters);
    m_ui->labPath->setText(G::SetPathLabel(c));
    // The rule gives the width in twips, and 15 twips make a pixel at 96 dpi: 3000 twips become
    // 200 pixels.
    m_ui->tPath->resize(G::PathWidthTwips(c) / 15, m_ui->tPath->height());
    m_ui->labParameters->setVisible(G::ParametersVisible(c));
    m_ui->tParameters->setVisible(G::ParametersVisible(c));
}

void DlgGetNETFramework::act(void (*handler)(G::Controls&, int))
{
    G::Controls c = controls();
    handler(c, nNETVersion);
    show(c);
}

void DlgGetNETFramework::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog shown again keeps what the user typed instead of loading the project once more.
    if (!m_loading) return;
    show(G::Open(projectData(), nNETVersion));
    setWindowTitle(G::Title(nNETVersion));
    m_ui->CmdUseStandard->setEnabled(G::EnableStandardButton(nNETVersion));
    m_ui->tPath->setFocus();
    m_loading = false;
}

void DlgGetNETFramework::CmdOK_Click()
{
    G::Controls c = controls();
    // Takes the controls by reference and may change them, so they are shown again even when OK is
    // refused.
    const auto refusal = G::ValidateOK(c);
    show(c); // the boxes are trimmed in place
    if (refusal) {
        showNotice(*refusal);
        m_ui->tPath->setFocus();
        return;
    }
    // Reached only when the check gave no refusal; a refused OK leaves the project untouched and
    // the dialog open.
    G::ToProject(c, projectData());
    accept();
}

} // namespace ov::ui
