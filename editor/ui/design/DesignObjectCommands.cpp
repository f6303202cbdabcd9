#include "editor/ui/design/DesignObjectCommands.h"

#include "ui_DlgDesPictures.h"
#include "ui_DlgDesPicturesAnim.h"
#include "ui_DlgDesRTFbox.h"
#include "ui_DlgDesTextbox.h"
#include "ui_DlgDesTitle.h"
#include "ui_DlgUnderline.h"

#include "editor/builder/BuildJob.h"
#include "editor/builder/CreateSetupFile.h"
#include "editor/builder/DesignGeometry.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "editor/ui/design/DesignDialogParts.h"
#include "editor/ui/design/DesignView.h"
#include "editor/ui/design/DlgDesOverview.h"
#include "editor/ui/design/DlgDesPictures.h"
#include "editor/ui/design/DlgDesPicturesAnim.h"
#include "editor/ui/design/DlgDesRTFbox.h"
#include "editor/ui/design/DlgDesTextbox.h"
#include "editor/ui/design/DlgDesTitle.h"
#include "editor/ui/design/DlgUnderline.h"
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/RtfText.h"
#include "editor/ui/shell/MainForm.h"
#include "platform/Messages.h"
#include "platform/Process.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QSaveFile>
#include <QTextDocument>

#include <filesystem>

namespace ov::ui {

namespace {

// The canvas's current size in (fractional) pixels.
std::pair<double, double> canvasPixels()
{
    const DesignCanvas& c = designCanvas();
    const TwipsPerPixel tpp = screenTwipsPerPixel();
    return {double(c.width) / tpp.x, double(c.height) / tpp.y};
}

void setChecked(QAbstractButton* b, bool on) { b->setChecked(on); }

} // namespace

void OpenDesTitleDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgDesTitle dlg(owner);
        dlg.commonDialogs = pickers;
        Ui::DlgDesTitle& ui = *dlg.ui;
        ui.tTitleText->setText(d.sTitleText);
        DesignDialogParts::setSwatch(*ui.srTitleForeColor, d.lTitleForeColor);
        setChecked(ui.oTitleLeft, d.iTitleAlignment == 1);
        setChecked(ui.oTitleCenter, d.iTitleAlignment == 2);
        setChecked(ui.oTitleRight, d.iTitleAlignment == 3);
        ui.cTitleShadow->setChecked(d.bTitleShadow);
        if (d.sTitleCharInterSpace.isEmpty()) d.sTitleCharInterSpace = QStringLiteral("0");
        ui.tTitleCharInterSpace->setText(d.sTitleCharInterSpace);
        if (const auto v = wholeNumber(d.sTitleCharInterSpace))
            dlg.setInterSpaceRange(
                int(std::clamp<qint64>(*v, ov::DlgDesTitle::MinInterSpace, ov::DlgDesTitle::MaxInterSpace)));
        dlg.SubTitle = d.sSubTitleText;
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) {
            d.sTitleText = ui.tTitleText->text();
            d.lTitleForeColor = DesignDialogParts::swatchColor(*ui.srTitleForeColor);
            if (ui.oTitleLeft->isChecked()) d.iTitleAlignment = 1;
            if (ui.oTitleCenter->isChecked()) d.iTitleAlignment = 2;
            if (ui.oTitleRight->isChecked()) d.iTitleAlignment = 3;
            d.bTitleShadow = ui.cTitleShadow->isChecked();
            d.sTitleCharInterSpace = ui.tTitleCharInterSpace->text();
            d.sSubTitleText = dlg.SubTitle;
        }
    }
    if (!view) return;
    view->DrawDesBackground();
    view->DrawDesTitle();
    if (d.bShowTextBox) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        view->DrawDesTextBox();
    }
}

void OpenUnderlineDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgUnderline dlg(owner);
        dlg.commonDialogs = pickers;
        Ui::DlgUnderline& ui = *dlg.ui;
        dlg.SetUnderlineTypeNr(d.iUnderlineType);
        DesignDialogParts::setSwatch(*ui.srColor1, d.lUnderlineColor1);
        DesignDialogParts::setSwatch(*ui.srColor2, d.lUnderlineColor2);
        d.iUnderlineHeight = ov::DlgUnderline::OpeningHeight(d.iUnderlineHeight);
        ui.tUnderlineHeight->setText(QString::number(d.iUnderlineHeight));
        {
            const QSignalBlocker block(ui.UpDownArr);
            ui.UpDownArr->setValue(d.iUnderlineHeight);
        }
        ui.cUnderlineTextOnly->setChecked(d.iUnderlineTextOnly != 0);
        DialogSeam::showModal(dlg);
        if (dlg.stored && view) view->DrawDesBackground();
    }
    if (view && d.bShowTextBox) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        view->DrawDesTextBox();
    }
}

void OpenDesTextboxDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgDesTextbox dlg(owner);
        dlg.commonDialogs = pickers;
        std::tie(dlg.canvasWidthPixels, dlg.canvasHeightPixels) = canvasPixels();
        Ui::DlgDesTextbox& ui = *dlg.ui;
        ui.tTitleText->setText(d.sBoxTitle);
        ui.tBoxText->setPlainText(QString(d.sBoxText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        DesignDialogParts::setSwatch(*ui.srBackColor, d.lBoxBackColor);
        ui.cUseBackground->setChecked(d.bBoxUseBackColor);
        ui.tWidth->setText(QString::number(d.iBoxWidth));
        ui.tHeight->setText(QString::number(d.iBoxHeight));
        ui.cShowTextBox->setChecked(d.bShowTextBox);
        ui.cCenterBox->setChecked(d.bBoxCenter);
        ui.cPlaceBelowTitle->setChecked(d.bBoxPlaceBelowTitle);
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) {
            d.sBoxTitle = ui.tTitleText->text();
            d.sBoxText = ui.tBoxText->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            d.lBoxBackColor = DesignDialogParts::swatchColor(*ui.srBackColor);
            d.bBoxUseBackColor = ui.cUseBackground->isChecked();
            d.bShowTextBox = ui.cShowTextBox->isChecked();
            d.bBoxCenter = ui.cCenterBox->isChecked();
            d.bBoxPlaceBelowTitle = ui.cPlaceBelowTitle->isChecked();
            if (const auto w = wholeNumber(ui.tWidth->text()); w && *w <= INT16_MAX && *w >= INT16_MIN)
                d.iBoxWidth = qint16(*w);
            if (const auto h = wholeNumber(ui.tHeight->text()); h && *h <= INT16_MAX && *h >= INT16_MIN)
                d.iBoxHeight = qint16(*h);
        }
    }
    if (view) view->DrawDesTextBox();
}

namespace {

enum class RtfSave { Saved, BadName };

// Writes the box's content whole or not at all: a name no file can bear, or a missing folder,
// is refused before anything is written.
RtfSave saveRtf(const QString& folder, const QString& name, const QTextDocument& document)
{
    if (!ov::DlgDesRTFbox::IsUsableFileName(name) || folder.isEmpty()) return RtfSave::BadName;
    const std::filesystem::path native(text::nativeOf(folder + name));
    std::error_code ec;
    if (!std::filesystem::is_directory(native.parent_path(), ec)) return RtfSave::BadName;
    QSaveFile file(QString::fromStdString(native.string()));
    if (!file.open(QIODevice::WriteOnly)) return RtfSave::BadName;
    file.write(RtfText::write(document));
    return file.commit() ? RtfSave::Saved : RtfSave::BadName;
}

} // namespace

void OpenDesRTFboxDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgDesRTFbox dlg(owner);
        dlg.commonDialogs = pickers;
        std::tie(dlg.canvasWidthPixels, dlg.canvasHeightPixels) = canvasPixels();
        Ui::DlgDesRTFbox& ui = *dlg.ui;
        ui.tWidth->setText(QString::number(d.iRTFboxWidth));
        ui.tHeight->setText(QString::number(d.iRTFboxHeight));
        dlg.setBackColor(d.lRTFboxBackColor);
        const bool existing = !d.sRTFfilename.isEmpty();
        if (!existing) d.sRTFfilename = ov::DlgDesRTFbox::SuggestedName(d.sProjectFilePath);
        ui.tRTFfilename->setText(d.sRTFfilename);
        const QString folder = ov::MainForm::GetPathToRTFboxFolder();
        if (existing) {
            QFile file(QString::fromStdString(text::nativeOf(folder + d.sRTFfilename)));
            if (!file.open(QIODevice::ReadOnly)) {
                orvane::platform::showMessage(text::ansi(ov::DlgDesRTFbox::NotFoundText(d.sRTFfilename)), "Error",
                                              orvane::platform::MbOk | orvane::platform::MbIconCritical);
                ui.tRTFfilename->clear();
                d.sRTFfilename.clear();
            } else {
                RtfText::read(file.readAll(), *ui.RTFbox->document());
            }
        }
        ui.cShowRTFbox->setChecked(d.bShowRTFbox);
        for (;;) {
            DialogSeam::showModal(dlg);
            if (!dlg.OKPressed) break;
            // The project takes the dialog's values only with a text that could be saved: a
            // refused name followed by Cancel leaves the project as it was.
            QString name = ui.tRTFfilename->text();
            if (!name.isEmpty()) {
                name = ov::DlgDesRTFbox::WithRtfExtension(name);
                if (saveRtf(folder, name, *ui.RTFbox->document()) != RtfSave::Saved) {
                    orvane::platform::showMessage(ov::DlgDesRTFbox::BadFilenameText, "Error",
                                                  orvane::platform::MbOk | orvane::platform::MbIconCritical);
                    dlg.OKPressed = false;
                    continue;
                }
            }
            if (const auto w = wholeNumber(ui.tWidth->text()); w && *w <= INT16_MAX && *w >= INT16_MIN)
                d.iRTFboxWidth = qint16(*w);
            if (const auto h = wholeNumber(ui.tHeight->text()); h && *h <= INT16_MAX && *h >= INT16_MIN)
                d.iRTFboxHeight = qint16(*h);
            d.lRTFboxBackColor = dlg.backColor();
            d.bShowRTFbox = ui.cShowRTFbox->isChecked();
            d.sRTFfilename = name;
            break;
        }
    }
    if (view) view->DrawDesRTFbox();
}

void OpenDesPicturesDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    DlgDesPictures dlg(owner);
    dlg.commonDialogs = pickers;
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        dlg.findChild<QLabel*>(QStringLiteral("sFilename") + n)->setText(d.aPictureFilename[i]);
        dlg.findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n)->setChecked(d.aUseTransparentBkg[i]);
        dlg.transparentClicked(int(i));
        dlg.findChild<QCheckBox*>(QStringLiteral("cStretchPicture") + n)->setChecked(d.aStretchPicture[i]);
        dlg.findChild<QLineEdit*>(QStringLiteral("tWidth") + n)->setText(QString::number(d.aPictureWidth[i]));
        dlg.findChild<QLineEdit*>(QStringLiteral("tHeight") + n)->setText(QString::number(d.aPictureHeight[i]));
    }
    const int colour = d.iDesPicturesTransparentColorNr;
    dlg.ui->ComboTransparentColor->setCurrentIndex(colour >= 0 && colour <= 11 ? colour : 8);
    dlg.ui->cHidePicturesWhenDialogsShowed->setChecked(d.iHidePicturesWhenDialogsShowed != 0);
    DialogSeam::showModal(dlg);
    if (!dlg.OKPressed) return;
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        d.aPictureFilename[i] = dlg.findChild<QLabel*>(QStringLiteral("sFilename") + n)->text();
        d.aUseTransparentBkg[i] = dlg.findChild<QCheckBox*>(QStringLiteral("cTransparentBkg") + n)->isChecked();
        d.aStretchPicture[i] = dlg.findChild<QCheckBox*>(QStringLiteral("cStretchPicture") + n)->isChecked();
        d.aPictureWidth[i] = qint16(dlg.findChild<QLineEdit*>(QStringLiteral("tWidth") + n)->text().toInt());
        d.aPictureHeight[i] = qint16(dlg.findChild<QLineEdit*>(QStringLiteral("tHeight") + n)->text().toInt());
    }
    d.iDesPicturesTransparentColorNr = qint16(dlg.ui->ComboTransparentColor->currentIndex());
    d.iHidePicturesWhenDialogsShowed = dlg.ui->cHidePicturesWhenDialogsShowed->isChecked() ? 1 : 0;
    if (view) view->DrawDesPictures();
}

void OpenDesPicturesAnimDialogBox(QWidget* owner, CommonDialogs* pickers, DesignView* view)
{
    ProjectData& d = projectData();
    {
        DlgDesPicturesAnim dlg(owner);
        dlg.commonDialogs = pickers;
        Ui::DlgDesPicturesAnim& ui = *dlg.ui;
        ui.lbPictureList->addItems(ov::DlgDesPicturesAnim::StoredList(d));
        ui.cStretchPicture->setChecked(d.bDesPicturesAnimStretchPicture);
        ui.tWidth->setText(QString::number(d.iDesPicturesAnimPictureWidth));
        ui.tHeight->setText(QString::number(d.iDesPicturesAnimPictureHeight));
        ui.tIntervalSeconds->setText(QString::number(d.iIntervalSeconds));
        DialogSeam::showModal(dlg);
        if (dlg.OKPressed) {
            QStringList list;
            for (int i = 0; i < ui.lbPictureList->count(); ++i)
                list << ui.lbPictureList->item(i)->text();
            ov::DlgDesPicturesAnim::StoreList(d, list);
            d.bDesPicturesAnimStretchPicture = ui.cStretchPicture->isChecked();
            d.iDesPicturesAnimPictureWidth = qint16(ui.tWidth->text().toInt());
            d.iDesPicturesAnimPictureHeight = qint16(ui.tHeight->text().toInt());
            d.iIntervalSeconds =
                qint16(std::clamp<qint64>(wholeNumber(ui.tIntervalSeconds->text()).value_or(1), 1, INT16_MAX));
        }
    }
    if (view) view->DrawDesPicturesAnim();
}

void OpenDesOverviewDialogBox(QWidget* owner)
{
    DlgDesOverview dlg(owner);
    DialogSeam::showModal(dlg);
}

SetupScreenPreview::SetupScreenPreview(QWidget& mainWindow)
    : QObject(&mainWindow), m_window(mainWindow), m_savedState(ov::PreviewSetupScreen::NoStateKept)
{
    connect(&TimerPreview, &QTimer::timeout, this, &SetupScreenPreview::TimerPreview_Timer);
}

namespace {

int windowStateNumber(Qt::WindowStates s)
{
    if (s & Qt::WindowMinimized) return 1;
    if (s & Qt::WindowMaximized) return 2;
    return 0;
}

void tellFailure(const char* step)
{
    orvane::platform::showMessage(std::string("The setup screen can not be previewed: ") + step,
                                  ov::PreviewSetupScreen::Title,
                                  orvane::platform::MbOk | orvane::platform::MbIconInformation);
}

bool copyReplacing(const QString& source, const QString& target, bool executable)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path from(text::nativeOf(source)), to(text::nativeOf(target));
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) return false;
    if (executable)
        fs::permissions(to, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    return !ec;
}

} // namespace

bool SetupScreenPreview::PreviewSetupScreen()
{
    ProjectData& d = projectData();
    if (ov::PreviewSetupScreen::IsTooSmall(d)) {
        orvane::platform::showMessage(ov::PreviewSetupScreen::TooSmallText, ov::PreviewSetupScreen::Title,
                                      orvane::platform::MbOk | orvane::platform::MbIconInformation);
        return false;
    }
    const bool vista = KORB2000::IsWindowsVista() != 0;
    const bool xp = KORB2000::IsWindowsXP() != 0 || KORB2000::IsWindowsServer2003() != 0;
    const auto plan =
        ov::PreviewSetupScreen::MakePlan(vista, xp, buildEnvironment().sEditorFolder, KORB2000::GetTemporaryDir());
    if (plan.createFolder) KORB2000::DirCreate(plan.folder);
    // A step that fails stops the preview and says which: an old OVSETUP.INF or engine must
    // never be previewed in place of this one.
    // The manifest is a hint for Windows only: a failed copy of it is skipped.
    for (const auto& copy : plan.copies) {
        const bool engine = copy.target == plan.engine;
        if (!copyReplacing(copy.source, copy.target, engine) && engine) {
            tellFailure("the setup engine could not be copied.");
            return false;
        }
    }
    if (CreateSetupFile::WriteSetupInfFile(plan.setupFile, true, true) != 0) {
        tellFailure("OVSETUP.INF could not be written.");
        return false;
    }
    const std::string engine = text::ansi(plan.engine);
    const int pid = plan.throughShell
                        ? orvane::platform::shellOpen(engine, "/PREVIEW", orvane::platform::WindowMode::Shown)
                        : orvane::platform::startCommandLine(engine + " /PREVIEW", orvane::platform::WindowMode::Shown);
    if (pid == 0) {
        tellFailure("the setup engine could not be started.");
        return false;
    }
    if (d.bScreenUserScreen) {
        m_savedState = windowStateNumber(m_window.windowState());
        m_window.setWindowState((m_window.windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        TimerPreview.setInterval(2000);
        TimerPreview.start();
    }
    return true;
}

void SetupScreenPreview::TimerPreview_Timer()
{
    TimerPreview.setInterval(50);
    if (KORB2000::IsExeFileRunning(QString::fromLatin1(ov::PreviewSetupScreen::EngineName)) != 0) return;
    TimerPreview.stop();
    const int state = ov::PreviewSetupScreen::RestoredWindowState(m_savedState);
    m_savedState = ov::PreviewSetupScreen::NoStateKept;
    m_window.setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}

void installDesignObjectCommands(MainForm& form, DesignView& view)
{
    auto& c = form.commands();
    MainForm* f = &form;
    DesignView* v = &view;
    c.setHandler(shell::CommandId::Title, [f, v] { OpenDesTitleDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::UnderlineForTitle, [f, v] { OpenUnderlineDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::TextBox, [f, v] { OpenDesTextboxDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::RtfBox, [f, v] { OpenDesRTFboxDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::Pictures, [f, v] { OpenDesPicturesDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::SwitchablePictures,
                 [f, v] { OpenDesPicturesAnimDialogBox(f, &f->commonDialogs(), v); });
    c.setHandler(shell::CommandId::Overview, [f] { OpenDesOverviewDialogBox(f); });
    auto* preview = new SetupScreenPreview(form);
    c.setHandler(shell::CommandId::PreviewSetupScreen, [preview] { preview->PreviewSetupScreen(); });
}

} // namespace ov::ui
