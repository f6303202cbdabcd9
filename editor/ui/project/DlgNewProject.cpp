/*
 * Lets the user pick a kind of setup package and two options for a new project. The table m_media
 * ties each picture, option button and frame together: preset and selectedMedia turn its rows into
 * media numbers, and eventFilter uses it for hovering and clicking. Those choices stay in the
 * controls until the caller reads them after the dialog closes, with bNewProject telling whether
 * they count. The setup-screen values differ: CmdSettings_Click gets them from a separately
 * installed dialog and stores them at once.
 */
#include "editor/ui/project/DlgNewProject.h"

#include "ui_DlgNewProject.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/project/EditorFontHandling.h"

#include <QEvent>
#include <QStyle>

namespace ov::ui {

namespace {
DlgNewProject::SettingsDialog& settingsDialog()
{
    // Empty until setSettingsDialog is called, which is why CmdSettings_Click tests it before
    // calling it.
    static DlgNewProject::SettingsDialog installed;
    return installed;
}
} // namespace

DlgNewProject::SettingsDialog DlgNewProject::setSettingsDialog(SettingsDialog dialog)
{
    return std::exchange(settingsDialog(), std::move(dialog));
}

DlgNewProject::DlgNewProject(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgNewProject>())
{
    m_ui->setupUi(this);
    // The row order carries meaning: row i is media i + 2, and pictures below follows the same
    // order. Moving a row changes what preset and selectedMedia mean.
    m_media = {{m_ui->PictureCD, m_ui->oCD_Compress, m_ui->Shape2},
               {m_ui->PictureCD2, m_ui->oCD_NoCompress, m_ui->Shape3},
               {m_ui->PictureInternet, m_ui->oInternet, m_ui->Shape4},
               {m_ui->PictureUSB, m_ui->oUSB, m_ui->Shape1}};
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DriveCDIcon, QStyle::SP_DirIcon, QStyle::SP_DriveNetIcon,
                                               QStyle::SP_DriveFDIcon};
    for (qsizetype i = 0; i < m_media.size(); ++i) {
        // Some styles have these pictures only small: drawn at the frame's size all the same.
        const QPixmap picture = style()->standardIcon(pictures[i]).pixmap(48, 48);
        m_media[i].picture->setPixmap(
            picture.width() < 48 ? picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation) : picture);
        // Without tracking, Qt sends move events only while a button is held, and the frames would
        // not follow a plain hover.
        m_media[i].picture->setMouseTracking(true);
        m_media[i].picture->installEventFilter(this);
        m_media[i].option->setMouseTracking(true);
        m_media[i].option->installEventFilter(this);
    }
    setMouseTracking(true);
    // The dialog filters its own events too, so that a move over its bare surface can hide the
    // frames.
    installEventFilter(this);
    m_ui->FrameProjectType->setMouseTracking(true);
    m_ui->FrameProjectType->installEventFilter(this);

    connect(m_ui->cUseSetupScreen, &QCheckBox::clicked, this, &DlgNewProject::UpdateSettingsButton);
    connect(m_ui->CmdSettings, &QPushButton::clicked, this, &DlgNewProject::CmdSettings_Click);
    connect(m_ui->cmdNewProject, &QPushButton::clicked, this, [this] {
        // done() does not pass through reject(), so the flag set here survives the closing.
        bNewProject = true;
        done(QDialog::Accepted);
    });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &DlgNewProject::reject);

    EditorFontHandling::ApplyEditorFont(*this);
    bNewProject = false;
    HidePictureFrames();
    UpdateSettingsButton();
}

DlgNewProject::~DlgNewProject() = default;

void DlgNewProject::preset(int media, bool useSetupScreen, bool useWindowsInstallerDialogBoxes)
{
    // An option group: clearing one needs the group's exclusivity off for a moment.
    for (const Media& m : m_media) {
        m.option->setAutoExclusive(false);
        m.option->setChecked(false);
        m.option->setAutoExclusive(true);
    }
    // Media 4 selects row 2, oInternet; a value such as 0 leaves the whole group clear.
    if (media >= 2 && media <= 5) m_media[media - 2].option->setChecked(true);
    m_ui->cUseSetupScreen->setChecked(useSetupScreen);
    m_ui->cUseWindowsInstallerDialogBoxes->setChecked(useWindowsInstallerDialogBoxes);
    // setChecked emits no clicked signal, so the button has to be brought into line by hand.
    UpdateSettingsButton();
}

int DlgNewProject::selectedMedia() const
{
    for (qsizetype i = 0; i < m_media.size(); ++i)
        if (m_media[i].option->isChecked()) return static_cast<int>(i) + 2;
    return 0;
}

bool DlgNewProject::useSetupScreen() const { return m_ui->cUseSetupScreen->isChecked(); }

bool DlgNewProject::useWindowsInstallerDialogBoxes() const
{
    return m_ui->cUseWindowsInstallerDialogBoxes->isChecked();
}

void DlgNewProject::HidePictureFrames()
{
    for (const Media& m : m_media)
        m.shape->setVisible(false);
}

void DlgNewProject::UpdateSettingsButton() { m_ui->CmdSettings->setEnabled(m_ui->cUseSetupScreen->isChecked()); }

void DlgNewProject::CmdSettings_Click()
{
    // The results go straight into the editor settings and the project data, so cancelling the
    // wizard afterwards does not take them back.
    EditorSettings& s = editorSettings();
    ProjectData& d = projectData();
    SetupWindowSettings preset;
    preset.oMaximized = s.iNewProject_UseSetupScreen_Full == 1;
    // An option group: the later one wins when both are set.
    if (s.iNewProject_UseSetupScreen_User == 1) {
        preset.oMaximized = false;
        preset.oSetupScreenUserValue = true;
    }
    preset.iCurrentSetupWinUserValue = d.iUser_DesSizeInPercent;
    preset.iScreenPosition = d.iUser_ScreenPosition;
    if (!settingsDialog()) return;
    const std::optional<SetupWindowSettings> chosen = settingsDialog()(this, preset);
    // Cancel in the settings dialog leaves the stored values untouched.
    if (!chosen) return;
    s.iNewProject_UseSetupScreen_Full = chosen->oMaximized ? 1 : 0;
    s.iNewProject_UseSetupScreen_User = chosen->oSetupScreenUserValue ? 1 : 0;
    d.iUser_DesSizeInPercent = chosen->iCurrentSetupWinUserValue;
    d.iUser_ScreenPosition = chosen->iScreenPosition;
}

bool DlgNewProject::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
        for (const Media& m : m_media) {
            if (watched != m.picture) continue;
            if (type == QEvent::MouseMove) {
                // One pass shows the hovered picture's frame and hides the rest: over PictureUSB,
                // Shape1 appears and the other three go.
                for (const Media& other : m_media)
                    other.shape->setVisible(other.picture == m.picture);
            } else {
                m.option->setChecked(true);
                m.option->setFocus();
            }
            // The event is only observed: false lets the picture still receive it.
            return false;
        }
        // The option buttons count as background, so moving from a picture onto its own option
        // hides the frame again.
        const bool background =
            watched == this || watched == m_ui->FrameProjectType ||
            std::any_of(m_media.begin(), m_media.end(), [watched](const Media& m) { return watched == m.option; });
        if (type == QEvent::MouseMove && background) HidePictureFrames();
    }
    return QDialog::eventFilter(watched, event);
}

void DlgNewProject::reject()
{
    // Cancel and the close box alike.
    bNewProject = false;
    QDialog::reject();
}

} // namespace ov::ui
