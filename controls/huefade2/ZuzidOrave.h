#pragma once
// The ZuzidOrave canvas: a rectangle painted with a colour blend or a stretched picture, a
// 1-pixel border, a title (aligned, shadowed, letter-spaced, underlined), a subtitle and a
// movable highlight frame. Other widgets may be placed on it. After each painting it reports
// how far the title section reaches down (`TitleSectionEndY`).
#include "Blend.h"
#include "PropExchange.h"

#include <QByteArray>
#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <cstdint>

class QPainter;

namespace huefade2 {

// Identity of the control, its type library and interfaces.
namespace identity {
inline constexpr const char* TypeLibrary = "HUEFADE2Lib";
inline constexpr const char* TypeLibraryId = "{C3198F27-C6DA-11D5-BF0B-005022401B24}";
inline constexpr const char* TypeLibraryHelp = "Tarnwick ZuzidOrave 2 Control";
inline constexpr const char* HelpFile = "Huefade2.hlp";
inline constexpr const char* ClassName = "ZuzidOrave";
inline constexpr const char* ClassId = "{C3198F2A-C6DA-11D5-BF0B-005022401B24}";
inline constexpr const char* Description = "Huefade 2 Control";
inline constexpr const char* ProgId = "HUEFADE2.Huefade2Ctrl.1";
inline constexpr const char* DispatchInterface = "_DHuefade2";
inline constexpr const char* DispatchInterfaceId = "{C3198F28-C6DA-11D5-BF0B-005022401B24}";
inline constexpr const char* EventInterface = "_DHuefade2Events";
inline constexpr const char* EventInterfaceId = "{C3198F29-C6DA-11D5-BF0B-005022401B24}";
inline constexpr int VersionMajor = 7;
inline constexpr int VersionMinor = 1;
} // namespace identity

class ZuzidOrave : public QWidget {
    Q_OBJECT
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE setBorderColor)
    Q_PROPERTY(quint32 EndColor READ EndColor WRITE setEndColor)
    Q_PROPERTY(quint32 StartColor READ StartColor WRITE setStartColor)
    Q_PROPERTY(quint32 TextColor READ TextColor WRITE setTextColor)
    Q_PROPERTY(bool TextShadow READ TextShadow WRITE setTextShadow)
    Q_PROPERTY(quint32 TitleUnderlineColor1 READ TitleUnderlineColor1 WRITE setTitleUnderlineColor1)
    Q_PROPERTY(quint32 TitleUnderlineColor2 READ TitleUnderlineColor2 WRITE setTitleUnderlineColor2)
    Q_PROPERTY(bool TitleUnderlineTextOnly READ TitleUnderlineTextOnly WRITE setTitleUnderlineTextOnly)
    Q_PROPERTY(bool ShowBackgroundPicture READ ShowBackgroundPicture WRITE setShowBackgroundPicture)
    Q_PROPERTY(QString SubTitle READ SubTitle WRITE setSubTitle)
    Q_PROPERTY(qint16 Direction READ Direction WRITE setDirection)
    Q_PROPERTY(qint16 TextAlignmentH READ TextAlignmentH WRITE setTextAlignmentH)
    Q_PROPERTY(qint16 TextAlignmentV READ TextAlignmentV WRITE setTextAlignmentV)
    Q_PROPERTY(qint32 TextCharSpace READ TextCharSpace WRITE setTextCharSpace)
    Q_PROPERTY(qint32 BlendDepth READ BlendDepth WRITE setBlendDepth)
    Q_PROPERTY(qint16 TitleUnderlineType READ TitleUnderlineType WRITE setTitleUnderlineType)
    Q_PROPERTY(qint16 TitleUnderlineHeight READ TitleUnderlineHeight WRITE setTitleUnderlineHeight)
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(qint32 TitleSectionEndY READ TitleSectionEndY WRITE setTitleSectionEndY NOTIFY TitleSectionEndYChanged)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    enum enumDir : std::int16_t { dirRight = 0, dirLeft = 1, dirUp = 2, dirDown = 3, dirSquare = 4 };
    enum enumHA : std::int16_t { haLeft = 0, haCenter = 1, haRight = 2 };
    enum enumVA : std::int16_t { vaTop = 0, vaCenter = 1, vaBottom = 2 };

    // Members of _DHuefade2 in dispatch-id order, then the standard members.
    enum DispatchId : std::int32_t {
        dispidBorderColor = 1,
        dispidEndColor = 2,
        dispidStartColor = 3,
        dispidTextColor = 4,
        dispidTextShadow = 5,
        dispidTitleUnderlineColor1 = 6,
        dispidTitleUnderlineColor2 = 7,
        dispidTitleUnderlineTextOnly = 8,
        dispidShowBackgroundPicture = 9,
        dispidSubTitle = 10,
        dispidDirection = 11,
        dispidTextAlignmentH = 12,
        dispidTextAlignmentV = 13,
        dispidTextCharSpace = 14,
        dispidBlendDepth = 15,
        dispidTitleUnderlineType = 16,
        dispidTitleUnderlineHeight = 17,
        dispidPicture = 18,
        dispidTitleSectionEndY = 19,
        dispidDrawRectangle = 20,
        dispidRemoveRectangle = 21,
        dispidCaption = -518,
        dispidFont = -512,
        dispidAboutBox = -552,
    };
    Q_ENUM(DispatchId)
    // Events of _DHuefade2Events.
    enum EventId : std::int32_t {
        eventidClick = -600,
        eventidDblClick = -601,
        eventidMouseDown = -605,
        eventidMouseMove = -606,
        eventidMouseUp = -607,
    };
    Q_ENUM(EventId)
    // Mouse buttons and shift keys as the mouse events report them.
    enum MouseButton : std::int16_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    enum ShiftKey : std::int16_t { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

    explicit ZuzidOrave(QWidget* parent = nullptr);
    ~ZuzidOrave() override;

    // Colours are OLE colours; the border and the blend colours resolve system-colour codes,
    // the text and underline colours are used as they are.
    OleColor BorderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);
    OleColor EndColor() const { return m_endColor; }
    void setEndColor(OleColor color);
    OleColor StartColor() const { return m_startColor; }
    void setStartColor(OleColor color);
    OleColor TextColor() const { return m_textColor; }
    void setTextColor(OleColor color);
    bool TextShadow() const { return m_textShadow; }
    void setTextShadow(bool on);
    OleColor TitleUnderlineColor1() const { return m_titleUnderlineColor1; }
    void setTitleUnderlineColor1(OleColor color);
    OleColor TitleUnderlineColor2() const { return m_titleUnderlineColor2; }
    void setTitleUnderlineColor2(OleColor color);
    bool TitleUnderlineTextOnly() const { return m_titleUnderlineTextOnly; }
    void setTitleUnderlineTextOnly(bool on);
    bool ShowBackgroundPicture() const { return m_showBackgroundPicture; }
    void setShowBackgroundPicture(bool on);
    QString SubTitle() const { return m_subTitle; }
    void setSubTitle(const QString& text);
    std::int16_t Direction() const { return m_direction; }
    void setDirection(std::int16_t direction);
    std::int16_t TextAlignmentH() const { return m_textAlignmentH; }
    void setTextAlignmentH(std::int16_t alignment);
    std::int16_t TextAlignmentV() const { return m_textAlignmentV; }
    void setTextAlignmentV(std::int16_t alignment);
    std::int32_t TextCharSpace() const { return m_textCharSpace; }
    void setTextCharSpace(std::int32_t spacing);
    std::int32_t BlendDepth() const { return m_blendDepth; }
    void setBlendDepth(std::int32_t depth);
    std::int16_t TitleUnderlineType() const { return m_titleUnderlineType; }
    void setTitleUnderlineType(std::int16_t type);
    std::int16_t TitleUnderlineHeight() const { return m_titleUnderlineHeight; }
    void setTitleUnderlineHeight(std::int16_t height);
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    // The section end of the last painting; setting it is ignored.
    std::int32_t TitleSectionEndY() const { return m_titleSectionEndY; }
    void setTitleSectionEndY(std::int32_t) {}
    // The title; its font is the widget's font.
    QString Caption() const { return m_caption; }
    void setCaption(const QString& text);

    // Draws a 1-pixel highlight frame (the previous one goes at the next painting).
    Q_INVOKABLE void DrawRectangle(std::int16_t Left, std::int16_t Top, std::int16_t Width, std::int16_t Height,
                                   std::int32_t Color);
    Q_INVOKABLE void RemoveRectangle();
    // The about box, through the message seam.
    Q_INVOKABLE void AboutBox();

    // Saved state: the standard properties, then the control's own, in the saved order.
    void DoPropExchange(PropExchange& px);
    QByteArray saveState();
    void loadState(const QByteArray& state);
    // Back to the defaults, without a picture.
    void ResetState();
    // Set by every property change, cleared by loading and resetting.
    bool isModified() const { return m_modified; }
    void setModifiedFlag(bool modified = true) { m_modified = modified; }

    // Paints the whole control on `bounds` and records the title section's end.
    void OnDraw(QPainter& painter, const QRect& bounds);
    // Draws the text letter by letter with `spacing` extra pixels after each letter, clipped
    // to `rect`, at its top; returns the spaced width (0 when nothing was drawn).
    int DrawSpacedText(QPainter& painter, const QRect& rect, const QString& text, int alignmentH, int spacing);

signals:
    void Click();
    void DblClick();
    void MouseDown(qint16 Button, qint16 Shift, int x, int y);
    void MouseMove(qint16 Button, qint16 Shift, int x, int y);
    void MouseUp(qint16 Button, qint16 Shift, int x, int y);
    void TitleSectionEndYChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void changed(); // repaint and mark modified
    // Sets a property: a new value repaints, every call marks the control modified.
    template <typename T> void assign(T& member, const T& value);
    // The painting but the highlight frame, kept between paintings (see m_drawn).
    void drawCanvas(QPainter& painter, const QRect& bounds);
    void drawHighlight(QPainter& painter);
    // The pixels of the highlight frame, for repainting just them.
    static QRegion frameRegion(const Edges& frame);
    void drawTitleText(QPainter& painter, const QRect& rect, const QString& text, int flags, ColorRef color,
                       int& spacedWidth);

    OleColor m_borderColor = 0;
    OleColor m_endColor = rgb(0, 0, 255);
    OleColor m_startColor = 0;
    OleColor m_textColor = rgb(255, 255, 0);
    bool m_textShadow = true;
    OleColor m_titleUnderlineColor1 = rgb(255, 255, 0);
    OleColor m_titleUnderlineColor2 = rgb(255, 255, 0);
    bool m_titleUnderlineTextOnly = true;
    bool m_showBackgroundPicture = false;
    QString m_subTitle;
    std::int16_t m_direction = dirRight;
    std::int16_t m_textAlignmentH = haLeft;
    std::int16_t m_textAlignmentV = vaTop;
    std::int32_t m_textCharSpace = 0;
    std::int32_t m_blendDepth = 50;
    std::int16_t m_titleUnderlineType = 0;
    std::int16_t m_titleUnderlineHeight = 3;
    QPixmap m_picture;
    std::int32_t m_titleSectionEndY = 0;
    QString m_caption;

    std::int32_t m_underlineShown = 0;
    Edges m_highlight;         // the highlight frame's rectangle
    Edges m_previousHighlight; // the area to clear at the next DrawRectangle
    std::int32_t m_highlightColor = 0;

    // The canvas as drawCanvas last painted it for this size; null when a property, the font or
    // the size changed since. A moved highlight frame or a child box repaints from it.
    QPixmap m_drawn;

    bool m_modified = false;
    std::int16_t m_buttonState = 0;      // buttons pressed on the control
    std::int16_t m_doubleClickState = 0; // buttons whose release ends a double click
};

} // namespace huefade2
