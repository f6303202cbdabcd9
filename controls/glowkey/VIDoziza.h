#pragma once
// VIDoziza, the Glowkey push button. In its default look a rounded outline around a vertical
// gradient face that follows hover, focus and the pressed state; with the per-user button
// style set to 1 or 2 a flat rectangle. The look is read from
// HKEY_CURRENT_USER\Software\Tarnwick\Components\VIDoziza "iStyle" when the widget is first
// polished and whenever CornerSize is set to -1; the container's background (the parent's
// palette) chooses the gradient family. A character after "&" in Text is the mnemonic.
//
// Link the `glowkey` target and include "controls/glowkey/VIDoziza.h".
#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#define GLOWKEY_EXPORT __attribute__((visibility("default")))

class QImage;
namespace glowkey {
struct ItemRect;
}

class GLOWKEY_EXPORT VIDoziza : public QWidget {
    Q_OBJECT
    // _Text is the default-value property: the same value as Text.
    Q_PROPERTY(QString _Text READ Text WRITE SetText)
    Q_PROPERTY(std::uint32_t TextColor READ TextColor WRITE SetTextColor)
    Q_PROPERTY(std::int16_t CornerSize READ CornerSize WRITE SetCornerSize)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    // Members of the dispatch interface; Font and Enabled are QWidget's font and enabled.
    enum DispatchId : std::int32_t {
        dispid_Text = 0,
        dispidTextColor = 1,
        dispidCornerSize = 2,
        dispidText = 3,
        dispidFont = -512,
        dispidEnabled = -514,
        dispidDoClick = -551,
        dispidAboutBox = -552,
    };
    Q_ENUM(DispatchId)
    // The one event, the Click signal.
    enum EventId : std::int32_t { eventidClick = -600 };
    Q_ENUM(EventId)

    // Version of the saved state: high word major, low word minor.
    static constexpr std::uint32_t StateVersion = 0x00010000;
    static constexpr std::int16_t DefaultCornerSize = 10;
    static constexpr std::uint32_t DefaultTextColor = 0;
    static constexpr int MaxTextLength = 249;

    // One entry of the accelerator table offered to the container (the Windows ACCEL record).
    enum AcceleratorFlag : std::uint8_t { FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };
    struct Accelerator {
        std::uint8_t fVirt = 0;
        std::uint16_t key = 0;
        std::uint16_t cmd = 0;
        bool operator==(const Accelerator&) const = default;
    };

    explicit VIDoziza(QWidget* parent = nullptr);
    ~VIDoziza() override;

    // TextColor: an OLE colour (0x00BBGGRR, or 0x800000nn for a system colour).
    std::uint32_t TextColor() const;
    void SetTextColor(std::uint32_t color);
    // CornerSize: 4 to 20 is stored; -1 re-reads the button style and the background and
    // repaints, keeping the size; anything else is ignored.
    std::int16_t CornerSize() const;
    void SetCornerSize(std::int16_t size);
    // Text: fewer than 250 characters is stored; a longer text is ignored.
    QString Text() const;
    void SetText(const QString& text);

    // Room for the caption, at least the usual 75 by 23 pixels of a dialog button.
    QSize sizeHint() const override;

    void DoClick();  // fires Click
    void AboutBox(); // the about box, through the message seam

    // The character code (1 to 255, ANSI, upper case) of the mnemonic; 0 without one.
    int Mnemonic() const;
    // Container keyboard interface: the accelerator table of the mnemonic (Alt+key,
    // Alt+Shift+key, Alt+character, the character alone, all command 1), empty without one.
    std::vector<Accelerator> GetControlInfo() const;
    // The container's mnemonic notification with the key of the message; fires Click when
    // it is the mnemonic (the Swedish letter keys 0xC0, 0xDD, 0xDE count as Ö, Å, Ä).
    void OnMnemonic(int key);

    // Modified since created, loaded or reset (set by every property change).
    bool IsModified() const;
    void SetModifiedFlag(bool modified = true);
    // The saved state: TextColor, CornerSize, Text, Font (when the widget has its own) and
    // Enabled, with StateVersion. Loading takes the stored values as they are and the
    // default for any not stored; it returns false, changing nothing, for data it cannot read.
    QByteArray SaveState() const;
    bool LoadState(const QByteArray& state);
    void ResetState();

signals:
    void Click();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    using Rect = glowkey::ItemRect;

    void OnCreate();
    void OnDestroy();
    void BuildPalette();
    void FreePalette();
    void UpdateMnemonic();
    void OnMouseMove();
    void OnMouseHover();
    void OnMouseLeave();
    void OnOcmDrawItem(QImage& dc, const Rect& item, unsigned itemState);
    void DrawGradientFace(QImage& dc, const Rect& face, unsigned itemState);
    void DrawHighlightFrame(QImage& dc, const Rect& face, bool hot);
    void DrawFlatFocusFrame(QImage& dc, const Rect& item);
    void DrawCaption(QImage& dc, const Rect& item, unsigned itemState);
    std::uint32_t ambientBackColor() const;
    void exchangeProperties(const QVariantMap* stored);

    std::unique_ptr<Private> d;
};
