#include "setup-engine/dialogs/InstDlgBase.h"

#include "setup-engine/dialogs/DialogLook.h"
#include "setup-engine/dialogs/PreviewData.h"
#include "setup-engine/screen/ScreenPicture.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace ov::ui {

InstDlgBase::InstDlgBase(DialogBoxes::DialogLook look, QWidget* parent) : QDialog(parent), m_look(std::move(look))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

QColor InstDlgBase::whiteBackground() { return QColor(250, 250, 250); }

int InstDlgBase::registerFormFonts()
{
    // Once per process: the database would hold a second copy of each face.
    static const int added = [] {
        static const char* const files[] = {"/usr/share/wine/fonts/ms_sans_serif.ttf",
                                            "/usr/share/wine/fonts/tahoma.ttf"};
        int count = 0;
        for (const char* file : files)
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0) ++count;
        return count;
    }();
    return added;
}

void InstDlgBase::loadLayout(DialogBoxes::Preview preview)
{
    if (m_look.applyFont) m_look.applyFont(*this);
    const bool msi = m_look.windowsInstaller;
    const DialogBoxes::PreviewLayout layout = DialogBoxes::previewLayout(preview, msi);
    setFixedSize(layout.client);
    if (!layout.bannerTitle.isEmpty()) makeBannerTitle(layout.bannerTitle);
    for (const DialogBoxes::ControlPlace& place : layout.controls) {
        QWidget* w = findChild<QWidget*>(place.name);
        if (!w) continue;
        if (place.rect.width() < 0) {
            w->move(place.rect.topLeft());
        } else {
            w->setGeometry(place.rect);
            if (msi && w != m_picture && DialogBoxes::MsiBanner.contains(place.rect))
                m_bannerTexts << std::pair{w, place.rect};
        }
    }
    // A picture as wide as the window lies under the text.
    if (m_picture) m_picture->lower();
}

void InstDlgBase::makeBannerTitle(const QString& name)
{
    auto* title = findChild<QLabel*>(name);
    if (!title) {
        // The caption, repeated as the banner's title.
        title = new QLabel(windowTitle(), this);
        title->setObjectName(name);
        m_bannerTitle = title;
    }
    QFont bold = title->font();
    bold.setBold(true);
    // A face drawn from its bitmaps has no bold; its outlines can be made bold.
    bold.setStyleStrategy(QFont::ForceOutline);
    title->setFont(bold);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void InstDlgBase::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && m_bannerTitle) m_bannerTitle->setText(windowTitle());
}

bool InstDlgBase::loadPicture(const QString& path)
{
    const QImage image = ovscreen::readLimited(DialogBoxes::nativeFileOf(path));
    return !image.isNull() && showPicture(image);
}

bool InstDlgBase::showPicture(const QImage& image)
{
    if (!m_picture) return false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    if (!m_look.windowsInstaller) return true;
    m_picture->resize(image.size());
    // The banner's title and text stand beside a picture of the project's own, out to the right
    // margin; a picture that reaches past them is the banner's backdrop (its art at the right
    // end) and keeps them over its plain part.
    const QRect picture = m_picture->geometry();
    for (const auto& [text, designed] : m_bannerTexts) {
        QRect place = designed;
        if (picture.right() < designed.right() && picture.intersects(designed))
            place.setCoords(std::max(designed.left(), picture.right() + 1 + DialogBoxes::MsiMargin), designed.top(),
                            DialogBoxes::MsiClientSize.width() - DialogBoxes::MsiMargin - 1, designed.bottom());
        text->setGeometry(place);
    }
    return true;
}

void InstDlgBase::paintWhite(QWidget& widget)
{
    QPalette p = widget.palette();
    p.setColor(QPalette::Window, whiteBackground());
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

void InstDlgBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated) return;
    m_activated = true;
    if (m_look.whiteBackground) {
        paintWhite(*this);
        if (m_picture) paintWhite(*m_picture);
        for (QWidget* w : m_ownBackground)
            paintWhite(*w);
    }
    if (auto* button = findChild<QPushButton*>(m_focusButton); button && !button->isHidden()) button->setFocus();
}

} // namespace ov::ui
