#pragma once
// What every preview of a setup dialog box shares: the look its maker hands it (DialogLook.h), a
// fixed frame, the editor font, the two dialog styles' layouts (the own style as designed, the
// Windows Installer style set at load), the white background at activation and the focus on the
// next button.

#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/PreviewLayouts.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QString>

#include <utility>

namespace ov::ui {

class InstDlgBase : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgBase)
public:
    explicit InstDlgBase(DialogBoxes::DialogLook look, QWidget* parent = nullptr);

    // RGB(250, 250, 250), the white of the setup's dialog boxes.
    static QColor whiteBackground();
    // Makes the forms' faces (MS Sans Serif, Tahoma: Debian fonts-wine) known to the process, so
    // the boxes are drawn alike wherever they are shown; the number of faces added. Once a process.
    static int registerFormFonts();

    // The buttons that go on, back and out (null where the box has none), and the picture.
    QPushButton* nextButton() const { return m_next; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* cancelButton() const { return m_cancel; }
    // Shows a picture read elsewhere (sized to it in the Windows Installer style); false when the
    // box has no picture.
    bool showPicture(const QImage& image);
    // The style, colour, texts and font the box was made with.
    const DialogBoxes::DialogLook& look() const { return m_look; }

protected:
    // Call right after the form is built: the language file's texts on the form's standard
    // buttons and labels, and the buttons known by what they do.
    template <typename Form> void takeForm(Form& f)
    {
        const DialogBoxes::RunTexts& t = m_look.texts;
        if constexpr (requires { f.PictureX; }) m_picture = f.PictureX;
        if constexpr (requires { f.cmdPrev; }) setCaption(m_back = f.cmdPrev, t.back);
        if constexpr (requires { f.cmdNext; }) setCaption(m_next = f.cmdNext, t.next);
        if constexpr (requires { f.cmdClose; }) setCaption(m_cancel = f.cmdClose, t.cancel);
        if constexpr (requires { f.cmdYes; }) setCaption(m_next = f.cmdYes, t.yes);
        if constexpr (requires { f.cmdNo; }) setCaption(m_cancel = f.cmdNo, t.no);
        if constexpr (requires { f.cmdUninstall; }) setCaption(m_next = f.cmdUninstall, t.uninstall);
        if constexpr (requires { f.cmdBrowse; }) f.cmdBrowse->setText(t.browse);
        if constexpr (requires { f.cmdSizeInfo; }) f.cmdSizeInfo->setText(t.diskSpace);
        if constexpr (requires { f.sFieldTitle; }) f.sFieldTitle->setText(t.folder);
        if constexpr (requires { f.sFieldTitleDir; }) f.sFieldTitleDir->setText(t.folder);
        if constexpr (requires { f.sFieldTitleDrive; }) f.sFieldTitleDrive->setText(t.drive);
        if constexpr (requires { f.labField; }) {
            f.labField->setText(t.password);
            setWindowTitle(t.passwordTitle);
        }
        if constexpr (requires { f.labText1; }) {
            f.labText1->setText(t.name);
            f.labText2->setText(t.company);
            f.labText3->setText(t.address);
            f.labText4->setText(t.phone);
            f.labText5->setText(t.fax);
            f.labText6->setText(t.email);
            f.labRegion->setText(t.region);
            f.labZip->setText(t.zip);
            f.sText->setText(t.registrationText);
            setWindowTitle(t.registrationTitle);
        }
        if constexpr (requires { f.ComboDrives; }) {
            f.sText->setText(t.driveText);
            setWindowTitle(t.driveTitle);
        } else if constexpr (requires { f.tDestDir; }) {
            f.sText->setText(t.destinationText);
            setWindowTitle(t.destinationTitle);
        }
        if constexpr (requires { f.Option1; }) {
            f.Option1->setText(t.currentUser);
            f.Option2->setText(t.allUsers);
            setWindowTitle(t.usersTitle);
        }
        if constexpr (requires { f.cShowDocAfter; }) f.cShowDocAfter->setText(t.readme);
    }
    // Call after the form is built: the frame, the editor font and the style's layout.
    void loadLayout(DialogBoxes::Preview preview);
    // Loads a picture file into PictureX (sized to it in the Windows Installer style); false when
    // the file is no picture Qt can read.
    bool loadPicture(const QString& path);
    // The controls that paint their own background besides the window and PictureX.
    void setOwnBackgroundControls(QList<QWidget*> controls) { m_ownBackground = std::move(controls); }
    // The button that takes the focus at activation when it is visible.
    void setFocusButton(const QString& name) { m_focusButton = name; }
    // Activation: the white background and the focus.
    void showEvent(QShowEvent* event) override;
    // Keeps the banner's title (when the preview adds one) equal to the caption.
    void changeEvent(QEvent* event) override;

private:
    // The banner's title in bold: the named label of the form, or a label the preview adds.
    void makeBannerTitle(const QString& name);
    void paintWhite(QWidget& widget);
    static void setCaption(QPushButton* button, const QString& text) { button->setText(text); }
    DialogBoxes::DialogLook m_look;
    QLabel* m_bannerTitle = nullptr;
    // The Windows Installer style's banner title and text where the layout puts them.
    QList<std::pair<QWidget*, QRect>> m_bannerTexts;
    QLabel* m_picture = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QWidget*> m_ownBackground;
    QString m_focusButton = QStringLiteral("cmdNext");
    bool m_activated = false;
};

} // namespace ov::ui
