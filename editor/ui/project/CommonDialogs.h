#pragma once
// The common-dialog control the windows use for file, colour and font pickers. Paths are Windows
// paths (C:\...), colours Windows colours; tests answer the pickers through CommonDialogSeam.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace ov::ui {

class CommonDialogs { // one per owner window; properties as the control has them
public:
    // Flags as the Windows dialogs number them.
    enum : qint32 {
        cdlOFNReadOnly = 0x1,
        cdlOFNOverwritePrompt = 0x2,
        cdlOFNHideReadOnly = 0x4,
        cdlOFNNoChangeDir = 0x8,
        cdlOFNAllowMultiselect = 0x200,
        cdlOFNPathMustExist = 0x800,
        cdlOFNFileMustExist = 0x1000,
        cdlOFNExplorer = 0x80000,
        cdlOFNNoDereferenceLinks = 0x100000,
        cdlOFNLongNames = 0x200000,
        cdlCCRGBInit = 0x1,
        cdlCCFullOpen = 0x2,
        cdlCFScreenFonts = 0x1,
        cdlCFEffects = 0x100,
    };

    explicit CommonDialogs(QWidget* owner = nullptr);
    qint32 Flags = 0;
    QString InitDir, FileName, FileTitle, Filter /* "Project files (*.ovp)|*.ovp|All files (*.*)|*.*" */;
    int FilterIndex = 1;
    QString DefaultExt, DialogTitle;
    int MaxFileSize = 260;
    bool CancelError = false;
    qint32 Color = 0; // Windows colour: red + 256*green + 65536*blue
    QString FontName;
    double FontSize = 8.25;
    bool FontBold = false, FontItalic = false, FontStrikethru = false, FontUnderline = false;
    // Each returns false on Cancel (no exception; CancelError only documents what the caller expects);
    // FileName/FileTitle (Windows paths, C:\...), Color or the font fields are set on OK.
    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowFont();
    // With cdlOFNAllowMultiselect and more than one file chosen, FileName is the folder, then
    // each name, NUL characters between; otherwise one full path. FileTitle is the (first) name.
    // A result longer than MaxFileSize - 1 characters fails as the Windows dialog does (false).

    QWidget* owner() const { return m_owner; }

private:
    QWidget* m_owner;
};

// The Windows filter text ("Text (*.txt)|*.txt|All (*.*)|*.*") as Qt's name filters, one per
// pair, in order: the description with the patterns in parentheses, blank-separated ("*.*"
// reads "*", which on Windows matches names without a dot too).
QStringList qtNameFilters(const QString& windowsFilter);

namespace CommonDialogSeam { // tests answer the pickers here; nothing waits for a window
enum class Kind { Open, Save, Color, Font };
using Handler = std::function<bool(Kind kind, CommonDialogs& dialog)>; // fill the fields, true = OK
Handler setHandler(Handler handler);                                   // returns the one before
} // namespace CommonDialogSeam

} // namespace ov::ui
