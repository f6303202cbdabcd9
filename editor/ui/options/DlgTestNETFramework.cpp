/*
 * Edits whether and how the setup requires .NET. The widgets are read into a plain Controls value,
 * the rule functions in T work out from it what is enabled, and apply() writes that back to the
 * widgets. EditNetRequirement() loads the project into the dialog, shows it and stores the
 * controls after OK. Until the first display m_loading is true, which keeps the loading of a
 * version from counting as a choice by the user.
 */
#include "editor/ui/options/DlgTestNETFramework.h"

#include "editor/project/ProjectData.h"
#include "ui_DlgTestNETFramework.h"

#include "editor/ui/options/DlgGetNETFramework.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

namespace T = ::ov::DlgTestNETFramework;

DlgTestNETFramework::DlgTestNETFramework(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::DlgTestNETFramework>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->cbNETVersion->addItems(::ov::DlgInstallOptions::NetVersions());
    m_ui->cbNETVersion->setCurrentIndex(1);
    m_ui->oWarnIfNoNET->setChecked(true);
    // clicked is sent for user clicks and not for setChecked(), so setControls() does not start
    // these rules. The combo box signal below also fires on changes made by code, hence the
    // m_loading test in its handler.
    connect(m_ui->cTestIfNETInstalled, &QCheckBox::clicked, this, [this] { UpdateNETControls(); });
    for (QRadioButton* option : {m_ui->oWarnIfNoNET, m_ui->oStopIfNoNET, m_ui->oDownloadAndInstallIfNoNET})
        connect(option, &QRadioButton::clicked, this, [this] {
            UpdateNETControls();
            ApplyNETVersionRule();
        });
    connect(m_ui->cbNETVersion, &QComboBox::currentIndexChanged, this, [this] { cbNETVersion_Click(); });
    connect(m_ui->CmdNETOptions, &VIDoziza::Click, this, [this] { CmdNETOptions_Click(); });
    connect(m_ui->cmdOK, &VIDoziza::Click, this, [this] {
        // Only the flag is set here; the controls reach the project in EditNetRequirement() once
        // the dialog has closed.
        projectData().bProjectChanged = true;
        OKPressed = true;
        accept();
    });
    connect(m_ui->cmdCancel, &VIDoziza::Click, this, &DlgTestNETFramework::reject);
}

DlgTestNETFramework::~DlgTestNETFramework() = default;

T::Controls DlgTestNETFramework::controls() const
{
    return {m_ui->cTestIfNETInstalled->isChecked(), m_ui->cbNETVersion->currentIndex(), m_ui->oWarnIfNoNET->isChecked(),
            m_ui->oStopIfNoNET->isChecked(), m_ui->oDownloadAndInstallIfNoNET->isChecked()};
}

void DlgTestNETFramework::setControls(const T::Controls& c)
{
    m_ui->cTestIfNETInstalled->setChecked(c.cTestIfNETInstalled);
    m_ui->cbNETVersion->setCurrentIndex(c.cbNETVersion);
    // Radio buttons under one parent exclude each other by default, and the checked one ignores
    // setChecked(false). The choice therefore moves when the button that gets true is reached;
    // three false values would keep the old choice.
    m_ui->oWarnIfNoNET->setChecked(c.oWarnIfNoNET);
    m_ui->oStopIfNoNET->setChecked(c.oStopIfNoNET);
    m_ui->oDownloadAndInstallIfNoNET->setChecked(c.oDownloadAndInstallIfNoNET);
}

void DlgTestNETFramework::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come again, so only the first one ends the loading phase.
    if (!m_loading) return;
    UpdateNETControls(); // on display only rule A
    m_loading = false;
}

void DlgTestNETFramework::reject()
{
    OKPressed = false;
    QDialog::reject();
}

void DlgTestNETFramework::apply(const T::Enabling& e)
{
    // The list type is spelled out because the widgets have different classes and no common
    // pointer type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ui->FrameNETVersion, m_ui->FrameNETInfo, m_ui->labNETVersion,
                                                      m_ui->cbNETVersion, m_ui->oWarnIfNoNET, m_ui->oStopIfNoNET})
        w->setEnabled(e.controls);
    m_ui->oDownloadAndInstallIfNoNET->setEnabled(e.download);
    m_ui->CmdNETOptions->setEnabled(e.options);
}

void DlgTestNETFramework::UpdateNETControls() { apply(T::UpdateNETControls(controls())); }

void DlgTestNETFramework::ApplyNETVersionRule()
{
    T::Controls c = controls();
    const T::Enabling e = T::ApplyNETVersionRule(c);
    // c is compared after the rule has run, since the rule may switch the choice to "stop".
    // setChecked() sends no clicked signal, so the rule is not entered a second time.
    if (c.oStopIfNoNET && !m_ui->oStopIfNoNET->isChecked()) m_ui->oStopIfNoNET->setChecked(true);
    apply(e);
}

void DlgTestNETFramework::cbNETVersion_Click()
{
    if (m_loading) return;
    // The page of the new version is chosen later; the change reaches the project at once.
    ::ov::DlgInstallOptions::ClearBuiltInDownloadURL(projectData());
    ApplyNETVersionRule();
}

void DlgTestNETFramework::CmdNETOptions_Click()
{
    DlgGetNETFramework form(this);
    // The form expects a version code, so the row number is translated first, and before the form
    // is shown.
    form.nNETVersion = ::ov::DlgInstallOptions::NetVersionCode(m_ui->cbNETVersion->currentIndex());
    DialogSeam::showModal(form);
}

void EditNetRequirement(QWidget* owner)
{
    DlgTestNETFramework dialog(owner);
    // Loading has to come before the display: later, a changed version row would run
    // cbNETVersion_Click() and clear the download address in the project.
    dialog.setControls(T::FromProject(projectData()));
    DialogSeam::showModal(dialog);
    if (!dialog.OKPressed) return;
    T::ToProject(dialog.controls(), projectData());
}

} // namespace ov::ui
