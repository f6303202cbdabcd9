#pragma once
// What every preview of a setup dialog box shares: a fixed frame, the editor font, the two
// dialog styles' layouts (the own style as designed, the Windows Installer style set at load),
// the white background at activation and the focus on the next button.

#include "setup-engine/dialogs/PreviewLayouts.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;

namespace ov::ui {

class InstDlgBase : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgBase)
public:
    explicit InstDlgBase(QWidget* parent = nullptr);

    // RGB(250, 250, 250), the white of the setup's dialog boxes.
    static QColor whiteBackground();

protected:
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
    QLabel* m_bannerTitle = nullptr;
    QList<QWidget*> m_ownBackground;
    QString m_focusButton = QStringLiteral("cmdNext");
    bool m_activated = false;
};

} // namespace ov::ui
