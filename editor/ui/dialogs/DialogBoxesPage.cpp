#include "editor/ui/dialogs/DialogBoxesPage.h"

#include "controls/glowkey/VIDoziza.h"
#include "editor/dialogs/DialogPictures.h"
#include "editor/dialogs/DialogSelection.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectData.h"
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

DialogBoxesPage::DialogBoxesPage(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::DialogBoxesPage>())
{
    ui->setupUi(this);
    C::installPictureProbe();

    for (const D::SelectionRow& row : D::selectionRows()) {
        auto* box = findChild<QCheckBox*>(QString::fromUtf8(row.checkBox));
        connect(box, &QCheckBox::clicked, this, [this, box] { selectionClicked(box); });
        if (VIDoziza* button = editButton(QString::fromUtf8(row.editButton))) {
            button->setToolTip(QString::fromUtf8(row.toolTip));
        }
    }
    // A mouse press on one licence box clears the other one.
    ui->cLicenseInfoDlg->installEventFilter(this);
    ui->cLicenseInfoRtfDlg->installEventFilter(this);
    connect(ui->cUninstallation, &QCheckBox::clicked, this, [this] {
        mainForm().cUninstallation = ui->cUninstallation->isChecked() ? 1 : 0;
        D::cUninstallation_Click();
    });

    connect(ui->oDlgStyleOrvane, &QRadioButton::toggled, this, [this](bool on) {
        if (on) styleSelected(false);
    });
    connect(ui->oDlgStyleWindowsInstaller, &QRadioButton::toggled, this, [this](bool on) {
        if (on) styleSelected(true);
    });
    connect(ui->oDlgColorSystem, &QRadioButton::toggled, this, [this](bool on) {
        if (on) colourSelected(false);
    });
    connect(ui->oDlgColorWhite, &QRadioButton::toggled, this, [this](bool on) {
        if (on) colourSelected(true);
    });
    ui->picDlgColorSystem->installEventFilter(this);
    ui->picDlgColorWhite->installEventFilter(this);

    const struct {
        VIDoziza* button;
        D::GeneralDialogType type;
    } general[] = {{ui->cmdWelcomeDlg, D::DlgWelcome},
                   {ui->cmdGeneralInfoDlg, D::DlgGeneralInfo},
                   {ui->cmdGeneralInfoDlg2, D::DlgGeneralInfo2},
                   {ui->cmdStartInstallDlg, D::DlgStartInstall},
                   {ui->cmdInstallCompletedDlg, D::DlgInstallCompleted}};
    for (const auto& g : general)
        connect(g.button, &VIDoziza::Click, this, [this, type = g.type] { C::EditGeneralDialog(this, type); });
    connect(ui->cmdLicenseInfoDlg, &VIDoziza::Click, this, [this] { C::EditLicenseInfo(this); });
    connect(ui->cmdLicenseInfoRtfDlg, &VIDoziza::Click, this, [this] { C::EditLicenseInfoRtf(this); });
    connect(ui->cmdUninstallation, &VIDoziza::Click, this, [this] { C::EditUninstall(this); });
    connect(ui->cmdSelectDlgBitmap, &VIDoziza::Click, this, [this] {
        C::BrowseDlgBitmap(this);
        showPicture();
    });
    connect(ui->cmdStdDlgBitmap, &VIDoziza::Click, this, [this] {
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

VIDoziza* DialogBoxesPage::editButton(const QString& name) const
{
    return name.isEmpty() ? nullptr : findChild<VIDoziza*>(name);
}

void DialogBoxesPage::readModel()
{
    m_reading = true;
    // Showing the model changes nothing in the project, though the style switch runs.
    const bool changed = projectData().bProjectChanged;
    const MainFormState& m = mainForm();
    showSelection();
    ui->cUninstallation->setChecked(m.cUninstallation == 1);
    (m.oDlgStyleWindowsInstaller ? ui->oDlgStyleWindowsInstaller : ui->oDlgStyleOrvane)->setChecked(true);
    (m.oDlgColorWhite ? ui->oDlgColorWhite : ui->oDlgColorSystem)->setChecked(true);
    ov::MainForm::SetTextForDlgBitmapControls(m.sDlgBitmapFilename);
    ov::MainForm::SetTipTextForDlgBitmap(m.sDlgBitmapFilename);
    showPicture();
    projectData().bProjectChanged = changed;
    m_reading = false;
}

void DialogBoxesPage::startupLayout(const ov::shell::LayoutResult& layout)
{
    constexpr auto px = [](int twips) { return twips / 15; };
    auto grow = [](QWidget* w, int by) { w->resize(w->width(), w->height() + by); };
    if (layout.dialogBoxesGrowth > 0) {
        const int growth = px(D::SpreadGrowthTwips);
        grow(ui->FrameDialogBoxes, growth);
        for (const D::SelectionRow& row : D::selectionRows()) {
            auto* box = findChild<QCheckBox*>(QString::fromUtf8(row.checkBox));
            box->move(box->x(), box->y() + px(row.spreadTwips));
            if (VIDoziza* button = editButton(QString::fromUtf8(row.editButton))) button->move(button->x(), box->y());
        }
        for (QWidget* frame : {static_cast<QWidget*>(ui->FrameOptionsForDialogBoxes),
                               static_cast<QWidget*>(ui->FramePictureForDialogBoxes),
                               static_cast<QWidget*>(ui->FramePreviewDialogBoxPicture)})
            grow(frame, growth);
    }
    if (layout.uninstallFrameTop > 0) ui->FrameUninstall->move(ui->FrameUninstall->x(), px(layout.uninstallFrameTop));
    // No height hides the frame: the tab has no room for it.
    ui->FrameUninstall->setVisible(layout.uninstallFrameHeight > 0);
    if (layout.uninstallFrameHeight > 0)
        ui->FrameUninstall->resize(ui->FrameUninstall->width(), px(layout.uninstallFrameHeight));
    if (layout.dialogOptionsFrameHeight > 0)
        ui->FrameOptionsForDialogBoxes->resize(ui->FrameOptionsForDialogBoxes->width(),
                                               px(layout.dialogOptionsFrameHeight));
}

void DialogBoxesPage::showSelection()
{
    for (const D::SelectionRow& row : D::selectionRows())
        findChild<QCheckBox*>(QString::fromUtf8(row.checkBox))->setChecked(mainForm().*row.value == 1);
}

void DialogBoxesPage::showPicture()
{
    const D::DlgBitmapControls& c = D::dlgBitmapControls();
    ui->tDlgBitmapFilename_NamePart->setText(c.namePart);
    ui->tDlgBitmapFilename_NamePart->setToolTip(c.pathTip);
    ui->DlgBitmapFNameLabel->setToolTip(c.pathTip);
    ui->PictureDlgBitmap->setToolTip(c.pictureTip);
    const QString native = QString::fromStdString(text::nativeOf(mainForm().PictureDlgBitmap));
    const QImage image = native.isEmpty() ? QImage() : ovscreen::readLimited(native);
    ui->PictureDlgBitmap->setPixmap(QPixmap::fromImage(image));
    if (!image.isNull()) ui->PictureDlgBitmap->resize(image.size() + QSize(2, 2));
}

void DialogBoxesPage::selectionClicked(QCheckBox* box)
{
    const D::SelectionRow* row = D::rowOfCheckBox(box->objectName());
    if (!row) return;
    mainForm().*row->value = box->isChecked() ? 1 : 0;
    D::SelectionClicked(row->value);
    showSelection();
}

void DialogBoxesPage::styleSelected(bool windowsInstaller)
{
    MainFormState& m = mainForm();
    m.oDlgStyleWindowsInstaller = windowsInstaller;
    m.oDlgStyleOrvane = !windowsInstaller;
    if (m_reading) return;
    D::DlgStyle_Click(windowsInstaller);
    showPicture();
}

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
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == ui->cLicenseInfoDlg || watched == ui->cLicenseInfoRtfDlg) {
            D::LicenseMouseDown(watched == ui->cLicenseInfoDlg ? &M::cLicenseInfoDlg : &M::cLicenseInfoRtfDlg);
            showSelection();
        } else if (watched == ui->picDlgColorSystem) {
            ui->oDlgColorSystem->setChecked(true);
        } else if (watched == ui->picDlgColorWhite) {
            ui->oDlgColorWhite->setChecked(true);
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (auto* button = qobject_cast<VIDoziza*>(watched);
            button && key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
            button->DoClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ov::ui
