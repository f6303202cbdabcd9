/*
 * Binds the widgets of the dialog boxes tab to the shared MainFormState in both directions. User
 * clicks write the model, run the matching core function and then redraw from the model, while
 * readModel sets the widgets from the model under the m_reading guard. The selection rows of the
 * core tie check box names, edit button names and model fields together, so most of the wiring
 * loops over that table. Opening an editor or choosing a picture is left to DialogBoxesCommands.
 */
#include "editor/ui/dialogs/DialogBoxesPage.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/shell/MainWindowLayout.h"
#include "editor/ui/dialogs/DialogBoxesCommands.h"
#include "setup-engine/screen/ScreenPicture.h"

#include "ui_DialogBoxesPage.h"

#include <QKeyEvent>
#include <QPixmap>

namespace ov::ui {

namespace D = ::ov::DialogBoxes;
namespace C = DialogBoxesCommands;

// The widgets must exist before the table loops look them up by object name, and readModel comes
// last because it already relies on the connections and the guard.
DialogBoxesPage::DialogBoxesPage(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::DialogBoxesPage>())
{
    m_ui->setupUi(this);
    C::installPictureProbe();

    for (const D::SelectionRow& row : D::selectionRows()) {
        auto* box = findChild<QCheckBox*>(QString::fromUtf8(row.checkBox));
        // The signal is clicked, not toggled, because setChecked does not emit clicked.
        // showSelection can therefore update the boxes without coming back into selectionClicked.
        connect(box, &QCheckBox::clicked, this, [this, box] { selectionClicked(box); });
        if (VIDoziza* button = editButton(QString::fromUtf8(row.editButton))) {
            button->setToolTip(QString::fromUtf8(row.toolTip));
        }
    }
    // A mouse press on one licence box clears the other one.
    m_ui->cLicenseInfoDlg->installEventFilter(this);
    m_ui->cLicenseInfoRtfDlg->installEventFilter(this);
    connect(m_ui->cUninstallation, &QCheckBox::clicked, this, [this] {
        mainForm().cUninstallation = m_ui->cUninstallation->isChecked() ? 1 : 0;
        D::cUninstallation_Click();
    });

    // A switch between two radio buttons emits toggled twice, once for the button going off and
    // once for the one going on. The test for on lets one of them through. Unlike clicked, toggled
    // also fires on setChecked, which is why the slots look at m_reading.
    connect(m_ui->oDlgStyleOrvane, &QRadioButton::toggled, this, [this](bool on) {
        if (on) styleSelected(false);
    });
    connect(m_ui->oDlgStyleWindowsInstaller, &QRadioButton::toggled, this, [this](bool on) {
        if (on) styleSelected(true);
    });
    connect(m_ui->oDlgColorSystem, &QRadioButton::toggled, this, [this](bool on) {
        if (on) colourSelected(false);
    });
    connect(m_ui->oDlgColorWhite, &QRadioButton::toggled, this, [this](bool on) {
        if (on) colourSelected(true);
    });
    // The colour samples act as larger click areas for their radio buttons; eventFilter turns a
    // press on them into setChecked.
    m_ui->picDlgColorSystem->installEventFilter(this);
    m_ui->picDlgColorWhite->installEventFilter(this);

    const struct {
        VIDoziza* button;
        D::GeneralDialogType type;
    } general[] = {{m_ui->cmdWelcomeDlg, D::DlgWelcome},
                   {m_ui->cmdGeneralInfoDlg, D::DlgGeneralInfo},
                   {m_ui->cmdGeneralInfoDlg2, D::DlgGeneralInfo2},
                   {m_ui->cmdStartInstallDlg, D::DlgStartInstall},
                   {m_ui->cmdInstallCompletedDlg, D::DlgInstallCompleted}};
    // The type is captured by value because the array is local to the constructor and gone when a
    // button is clicked.
    for (const auto& g : general)
        connect(g.button, &VIDoziza::Click, this, [this, type = g.type] { C::EditGeneralDialog(this, type); });
    connect(m_ui->cmdLicenseInfoDlg, &VIDoziza::Click, this, [this] { C::EditLicenseInfo(this); });
    connect(m_ui->cmdLicenseInfoRtfDlg, &VIDoziza::Click, this, [this] { C::EditLicenseInfoRtf(this); });
    connect(m_ui->cmdUninstallation, &VIDoziza::Click, this, [this] { C::EditUninstall(this); });
    connect(m_ui->cmdSelectDlgBitmap, &VIDoziza::Click, this, [this] {
        C::BrowseDlgBitmap(this);
        // The picture is drawn again whether or not a file was chosen, since the command reports
        // no result.
        showPicture();
    });
    connect(m_ui->cmdStdDlgBitmap, &VIDoziza::Click, this, [this] {
        C::GalleryDlgBitmap(this);
        showPicture();
    });
    // Glowkey buttons take the focus and answer the space bar as push buttons do.
    for (VIDoziza* button : findChildren<VIDoziza*>()) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(this);
    }
    readModel();
}

DialogBoxesPage::~DialogBoxesPage() = default;

// A null name would make findChild return the first button it meets, so a row without an edit
// button is answered with nullptr here and callers test for that.
VIDoziza* DialogBoxesPage::editButton(const QString& name) const
{
    return name.isEmpty() ? nullptr : findChild<VIDoziza*>(name);
}

void DialogBoxesPage::readModel()
{
    // The radio buttons below emit toggled when they change. With the guard set, their slots store
    // the flags and skip the core's click handling.
    m_reading = true;
    // Showing the model changes nothing in the project, though the style switch runs.
    const bool changed = stateData().bProjectChanged;
    const MainFormState& m = mainForm();
    showSelection();
    // This emits no clicked signal, so the core's uninstall click function does not run while the
    // model is shown.
    m_ui->cUninstallation->setChecked(m.cUninstallation == 1);
    (m.oDlgStyleWindowsInstaller ? m_ui->oDlgStyleWindowsInstaller : m_ui->oDlgStyleOrvane)->setChecked(true);
    (m.oDlgColorWhite ? m_ui->oDlgColorWhite : m_ui->oDlgColorSystem)->setChecked(true);
    // Both texts are set before showPicture, which copies the core's name and tip texts into the
    // widgets.
    ov::MainForm::SetTextForDlgBitmapControls(m.sDlgBitmapFilename);
    ov::MainForm::SetTipTextForDlgBitmap(m.sDlgBitmapFilename);
    showPicture();
    stateData().bProjectChanged = changed;
    m_reading = false;
}

// The row moves and the frame growth are relative to the present geometry, so this is meant to run
// once on a fresh page. Heights and tops given by the layout are absolute and come after the
// growth, so a given options frame height replaces the grown one.
void DialogBoxesPage::startupLayout(const ov::shell::LayoutResult& layout)
{
    // Layout values are in twips, 15 to a pixel at 96 dpi. The integer division drops the rest:
    // 300 and 310 twips both give 20 pixels.
    constexpr auto px = [](int twips) { return twips / 15; };
    auto grow = [](QWidget* w, int by) { w->resize(w->width(), w->height() + by); };
    // The layout value serves as a switch here; the amount comes from SpreadGrowthTwips and the
    // shift of a row from its own spreadTwips.
    if (layout.dialogBoxesGrowth > 0) {
        const int growth = px(D::SpreadGrowthTwips);
        grow(m_ui->FrameDialogBoxes, growth);
        for (const D::SelectionRow& row : D::selectionRows()) {
            auto* box = findChild<QCheckBox*>(QString::fromUtf8(row.checkBox));
            box->move(box->x(), box->y() + px(row.spreadTwips));
            // The button takes the y of its box after the move, which keeps the two on one line.
            if (VIDoziza* button = editButton(QString::fromUtf8(row.editButton))) button->move(button->x(), box->y());
        }
        for (QWidget* frame : {static_cast<QWidget*>(m_ui->FrameOptionsForDialogBoxes),
                               static_cast<QWidget*>(m_ui->FramePictureForDialogBoxes),
                               static_cast<QWidget*>(m_ui->FramePreviewDialogBoxPicture)})
            grow(frame, growth);
    }
    if (layout.uninstallFrameTop > 0)
        m_ui->FrameUninstall->move(m_ui->FrameUninstall->x(), px(layout.uninstallFrameTop));
    // No height hides the frame: the tab has no room for it.
    m_ui->FrameUninstall->setVisible(layout.uninstallFrameHeight > 0);
    if (layout.uninstallFrameHeight > 0)
        m_ui->FrameUninstall->resize(m_ui->FrameUninstall->width(), px(layout.uninstallFrameHeight));
    if (layout.dialogOptionsFrameHeight > 0)
        m_ui->FrameOptionsForDialogBoxes->resize(m_ui->FrameOptionsForDialogBoxes->width(),
                                                 px(layout.dialogOptionsFrameHeight));
}

// A box is checked for the value 1 and unchecked for any other number in the model.
void DialogBoxesPage::showSelection()
{
    for (const D::SelectionRow& row : D::selectionRows())
        findChild<QCheckBox*>(QString::fromUtf8(row.checkBox))->setChecked(mainForm().*row.value == 1);
}

void DialogBoxesPage::showPicture()
{
    const D::DlgBitmapControls& c = D::dlgBitmapControls();
    m_ui->tDlgBitmapFilename_NamePart->setText(c.namePart);
    m_ui->tDlgBitmapFilename_NamePart->setToolTip(c.pathTip);
    m_ui->DlgBitmapFNameLabel->setToolTip(c.pathTip);
    m_ui->PictureDlgBitmap->setToolTip(c.pictureTip);
    const QString native = QString::fromStdString(text::nativeOf(mainForm().PictureDlgBitmap));
    // An empty path or an unreadable file leaves a null image, which clears the label.
    const QImage image = native.isEmpty() ? QImage() : ovscreen::readLimited(native);
    m_ui->PictureDlgBitmap->setPixmap(QPixmap::fromImage(image));
    // The label is made two pixels larger than the image each way, so 100 by 60 gives 102 by 62.
    // Without an image it keeps its last size.
    if (!image.isNull()) m_ui->PictureDlgBitmap->resize(image.size() + QSize(2, 2));
}

// Stores the click in the field the row points to before the core reacts to it, then shows all
// rows again, so a change the core makes to another row becomes visible as well.
void DialogBoxesPage::selectionClicked(QCheckBox* box)
{
    const D::SelectionRow* row = D::rowOfCheckBox(box->objectName());
    if (!row) return;
    mainForm().*row->value = box->isChecked() ? 1 : 0;
    D::SelectionClicked(row->value);
    showSelection();
}

// The two flags are kept as opposites, and both are written even while the model is being read.
// The core's style handling and the redraw follow on a real switch alone.
void DialogBoxesPage::styleSelected(bool windowsInstaller)
{
    MainFormState& m = mainForm();
    m.oDlgStyleWindowsInstaller = windowsInstaller;
    m.oDlgStyleOrvane = !windowsInstaller;
    if (m_reading) return;
    D::DlgStyle_Click(windowsInstaller);
    showPicture();
}

// While reading, the flags are stored directly; on a user's switch the whole change is left to the
// core.
void DialogBoxesPage::colourSelected(bool white)
{
    if (m_reading) {
        mainForm().oDlgColorWhite = white;
        mainForm().oDlgColorSystem = !white;
        return;
    }
    D::SelectDlgColor(white);
}

bool DialogBoxesPage::eventFilter(QObject* watched, QEvent* event)
{
    using M = MainFormState;
    // The press is seen before the check box handles it and is not consumed, so the box still
    // toggles on release and selectionClicked follows. The model is thus already adjusted by the
    // time the click is stored.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_ui->cLicenseInfoDlg || watched == m_ui->cLicenseInfoRtfDlg) {
            D::LicenseMouseDown(watched == m_ui->cLicenseInfoDlg ? &M::cLicenseInfoDlg : &M::cLicenseInfoRtfDlg);
            showSelection();
        } else if (watched == m_ui->picDlgColorSystem) {
            m_ui->oDlgColorSystem->setChecked(true);
        } else if (watched == m_ui->picDlgColorWhite) {
            m_ui->oDlgColorWhite->setChecked(true);
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding the key down sends repeated releases marked as auto-repeat; skipping them gives
        // one click for one press. The event is consumed so that the button does not handle the
        // same release again.
        if (auto* button = qobject_cast<VIDoziza*>(watched);
            button && key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
            button->DoClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ov::ui
