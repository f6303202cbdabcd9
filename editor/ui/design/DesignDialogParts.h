#pragma once
// Small pieces the design dialogs share: Windows colours on swatches, and the open and colour
// pickers set up as the design dialogs ask for them.

#include "editor/ui/project/CommonDialogs.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ov::ui::DesignDialogParts {

inline QColor windowsColor(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A swatch shows its colour; the colour is kept on the widget as property "windowsColor".
inline void setSwatch(QWidget& swatch, qint32 color)
{
    swatch.setProperty("windowsColor", color);
    QPalette p = swatch.palette();
    p.setColor(QPalette::Window, windowsColor(color));
    swatch.setPalette(p);
    swatch.setAutoFillBackground(true);
}
inline qint32 swatchColor(const QWidget& swatch) { return swatch.property("windowsColor").toInt(); }

// The open dialog for a file that must exist; the chosen Windows path, or "" on Cancel.
inline QString pickFile(CommonDialogs& cd, const QString& title, const QString& filter, const QString& initDir)
{
    cd.DialogTitle = title;
    cd.Filter = filter;
    cd.FilterIndex = 1;
    cd.InitDir = initDir;
    cd.FileName.clear();
    cd.DefaultExt.clear();
    cd.Flags = CommonDialogs::cdlOFNFileMustExist | CommonDialogs::cdlOFNPathMustExist |
               CommonDialogs::cdlOFNHideReadOnly | CommonDialogs::cdlOFNLongNames;
    cd.MaxFileSize = 256;
    cd.CancelError = true;
    if (!cd.ShowOpen()) return QString();
    return cd.FileName;
}

// The colour dialog with its custom part open, preset to `color`; false on Cancel.
inline bool pickColor(CommonDialogs& cd, qint32& color)
{
    cd.Flags = CommonDialogs::cdlCCFullOpen | CommonDialogs::cdlCCRGBInit;
    cd.Color = color;
    cd.CancelError = true;
    if (!cd.ShowColor()) return false;
    color = cd.Color;
    return true;
}

// A font with effects and a colour, for the pickers of the text and RTF boxes.
struct FontChoice {
    QString name;
    double size = 10;
    bool bold = false, italic = false, strikeout = false, underline = false;
    qint32 color = 0;
};

// The font dialog with effects, then the colour of the text (the font dialog has none), each
// preset from `f`. With `keepOnCancel` a cancelled font dialog ends it with false; otherwise
// Cancel returns the preset and the colour is still offered.
inline bool pickFontWithColor(CommonDialogs& cd, FontChoice& f, bool keepOnCancel)
{
    cd.Flags = CommonDialogs::cdlCFScreenFonts | CommonDialogs::cdlCFEffects;
    cd.FontName = f.name;
    cd.FontSize = f.size;
    cd.FontBold = f.bold;
    cd.FontItalic = f.italic;
    cd.FontStrikethru = f.strikeout;
    cd.FontUnderline = f.underline;
    cd.CancelError = keepOnCancel;
    if (!cd.ShowFont() && keepOnCancel) return false;
    f.name = cd.FontName;
    f.size = cd.FontSize;
    f.bold = cd.FontBold;
    f.italic = cd.FontItalic;
    f.strikeout = cd.FontStrikethru;
    f.underline = cd.FontUnderline;
    pickColor(cd, f.color);
    return true;
}

} // namespace ov::ui::DesignDialogParts
