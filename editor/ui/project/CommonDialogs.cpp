/*
 * Runs the file, colour and font pickers behind one control object, converting between its
 * Windows-style fields and Qt's dialogs. Each call first looks for an installed handler, which
 * answers in place of the window; otherwise a Qt dialog is set up from the fields and shown
 * through DialogSeam. File requests work on a copy of the control that passes through a common
 * finishing step and is moved back only on success, while colour and font write their fields
 * directly once the dialog is accepted.
 */
#include "editor/ui/project/CommonDialogs.h"

#include "editor/project/Text.h"
#include "editor/ui/project/DialogSeam.h"
#include "platform/Messages.h"
#include "platform/SystemColors.h"

#include <QColor>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ov::ui {

namespace {

// Shared by all controls in the process; while it is empty the Qt dialogs are shown.
CommonDialogSeam::Handler g_handler;

// Separates the folder and the names in FileName after a multiple choice.
constexpr QChar Nul = QChar(u'\0');

// Accepts semicolons, commas and blanks alike, so "*.cpp; *.h" and "*.cpp *.h" both give two
// patterns.
QStringList patternsOf(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QStringList patterns = text.split(separators, Qt::SkipEmptyParts);
    for (QString& p : patterns)
        p = p.trimmed();
    patterns.removeAll(QString());
    return patterns;
}

// Compares without regard to case or order: "*.H;*.cpp" equals "*.cpp *.h". The lists are taken by
// value because they are lowered and sorted in place. A repeated pattern counts, so "*.h *.h"
// differs from "*.h".
bool samePatterns(QStringList a, QStringList b)
{
    auto lower = [](QStringList& list) {
        for (QString& s : list)
            s = s.toLower();
        list.sort();
    };
    lower(a);
    lower(b);
    return a == b;
}

// The Windows pairs: (description, patterns); an unpaired last description is dropped, as the
// Windows dialog drops it.
QList<std::pair<QString, QString>> filterPairs(const QString& windowsFilter)
{
    // An empty filter splits into one empty part, which makes no pair.
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QList<std::pair<QString, QString>> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs.append({parts[i], parts[i + 1]});
    return pairs;
}

// The name part of a Windows path.
QString namePart(const QString& path)
{
    // Without any separator both searches give -1, so the cut falls at 0 and the whole text is the
    // name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// The save dialog's default extension on a name that has none.
QString withDefaultExt(const QString& path, QString ext)
{
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    // Only the name part is searched for a dot: "C:\v1.2\setup" still gets its extension, while
    // "setup." counts as having one. This also makes a second call on the result change nothing.
    if (ext.isEmpty() || namePart(path).contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + ext;
}

// Tells a path from a bare name. "C:setup" counts as a path because of its colon, though it has no
// separator.
bool isWindowsPath(const QString& path)
{
    return path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('/')) ||
           (path.size() >= 2 && path[1] == QLatin1Char(':'));
}

QColor qtColor(qint32 windowsColor)
{
    // Red is in the lowest byte, so a translated 0x0000FF becomes QColor(255, 0, 0).
    const auto rgb = orvane::platform::translateColor(static_cast<orvane::platform::OleColor>(windowsColor));
    return QColor(static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
                  static_cast<int>((rgb >> 16) & 0xFFu));
}

// The reverse packing: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
qint32 windowsColor(const QColor& color) { return color.red() + 256 * color.green() + 65536 * color.blue(); }

enum class FileKind { Open, Save };

// The file dialog as the control sets it up; its answer in the control's fields. False on
// Cancel.
bool runFileDialog(CommonDialogs& d, FileKind kind)
{
    QFileDialog dialog(d.owner());
    dialog.setObjectName(kind == FileKind::Open ? QStringLiteral("CommonDialogOpen")
                                                : QStringLiteral("CommonDialogSave"));
    // Qt's own widgets are needed for a modal handler to find and work the controls by object
    // name.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Windows matches the patterns without regard to case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (!d.DialogTitle.isEmpty()) dialog.setWindowTitle(d.DialogTitle);
    if (kind == FileKind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Multiple selection is tested first, and its mode asks for existing files even without
        // cdlOFNFileMustExist.
        if (d.Flags & CommonDialogs::cdlOFNAllowMultiselect)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else
            dialog.setFileMode((d.Flags & CommonDialogs::cdlOFNFileMustExist) ? QFileDialog::ExistingFile
                                                                              : QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The overwrite question is asked below, through the message seam.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    dialog.setOption(QFileDialog::DontResolveSymlinks, (d.Flags & CommonDialogs::cdlOFNNoDereferenceLinks) != 0);

    const QStringList filters = qtNameFilters(d.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1. With two filters, 0 or 5 falls back to the first, which also
        // keeps the access below in range.
        const int index = d.FilterIndex >= 1 && d.FilterIndex <= filters.size() ? d.FilterIndex : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }

    // Selects the overload of is_directory that does not throw; a folder that cannot be examined
    // is treated as absent and the dialog keeps its default.
    std::error_code ec;
    if (!d.InitDir.isEmpty()) {
        const std::string native = text::nativeOf(d.InitDir);
        if (!native.empty() && std::filesystem::is_directory(native, ec))
            dialog.setDirectory(QString::fromStdString(native));
    }
    // A name with wildcards only narrows the list on Windows; here the filters do that.
    if (!d.FileName.isEmpty() && !d.FileName.contains(QLatin1Char('*')) && !d.FileName.contains(QLatin1Char('?'))) {
        // Comes after setDirectory on purpose: a full path brings its own folder, which then wins
        // over InitDir, while a bare name is shown in InitDir.
        if (isWindowsPath(d.FileName)) {
            const std::string native = text::nativeOf(d.FileName);
            if (!native.empty()) dialog.selectFile(QString::fromStdString(native));
        } else {
            dialog.selectFile(d.FileName);
        }
    }

    QStringList chosen;
    // Runs again only when the overwrite question is answered with anything but Yes.
    for (;;) {
        if (DialogSeam::showModal(dialog) != QDialog::Accepted) return false;
        chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return false;
        if (kind == FileKind::Open || !(d.Flags & CommonDialogs::cdlOFNOverwritePrompt)) break;
        // The question must concern the file that will be returned: "setup" with the default
        // extension "ovp" is checked as "setup.ovp". finishFileName adds the same extension later.
        const QString target = withDefaultExt(chosen.front(), d.DefaultExt);
        if (!QFileInfo::exists(target)) break;
        // No goes back to the dialog, as on Windows.
        const QString question =
            QFileInfo(target).fileName() + QStringLiteral(" already exists.\r\nDo you want to replace it?");
        namespace P = orvane::platform;
        if (P::showMessage(text::ansi(question), "Confirm Save As", P::MbYesNo | P::MbIconExclamation) == P::IdYes)
            break;
        // Restores the name as chosen, without the added extension, for the next round.
        dialog.selectFile(chosen.front());
    }

    if (!filters.isEmpty()) {
        // A filter that is not found leaves FilterIndex alone; of two identical filters the first
        // is reported.
        const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
        if (index >= 0) d.FilterIndex = static_cast<int>(index) + 1;
    }
    auto windowsOf = [](const QString& native) { return text::windowsPathOf(native.toStdString()); };
    if (chosen.size() == 1) {
        d.FileName = windowsOf(chosen.front());
    } else {
        // The folder comes from the first file alone, and the others contribute just their names:
        // "C:\src", NUL, "a.txt", NUL, "b.txt".
        QString joined = windowsOf(QFileInfo(chosen.front()).absolutePath());
        for (const QString& file : chosen)
            joined += Nul + QFileInfo(file).fileName();
        d.FileName = joined;
    }
    return true;
}

// What the dialog does with the name it returns, whoever chose it: the default extension on a
// name without one (save only), the title, the buffer limit.
bool finishFileName(CommonDialogs& d, FileKind kind)
{
    if (d.FileName.isEmpty()) return false;
    // Must precede the length check below, since the added extension counts towards the limit.
    if (kind == FileKind::Save) d.FileName = withDefaultExt(d.FileName, d.DefaultExt);
    const qsizetype firstNul = d.FileName.indexOf(Nul);
    if (firstNul >= 0) {
        // In "C:\src", NUL, "a.txt", NUL, "b.txt" the NULs are at 6 and 12, so the title is the 5
        // characters from 7, "a.txt". Without a second NUL the length -1 takes the rest.
        const qsizetype next = d.FileName.indexOf(Nul, firstNul + 1);
        d.FileTitle = d.FileName.mid(firstNul + 1, next < 0 ? -1 : next - firstNul - 1);
    } else {
        d.FileTitle = namePart(d.FileName);
    }
    // The name and its closing NUL must fit the buffer.
    if (d.MaxFileSize > 0 && d.FileName.size() >= d.MaxFileSize) return false;
    return true;
}

// The seam's handler fills a copy; the control takes it only on OK.
bool askHandler(CommonDialogSeam::Kind kind, CommonDialogs& d)
{
    CommonDialogs work = d;
    // A copy, so a handler that calls setHandler while it runs does not destroy itself. It must
    // not be empty, which the callers check beforehand.
    const CommonDialogSeam::Handler handler = g_handler;
    if (!handler(kind, work)) return false;
    d = std::move(work);
    return true;
}

// A handler's answer gets the same extension, title and length check as the dialog's. The
// overwrite question belongs to runFileDialog and is not asked when a handler answers.
bool showFile(CommonDialogs& d, FileKind kind)
{
    CommonDialogs work = d;
    const bool ok =
        g_handler
            ? askHandler(kind == FileKind::Open ? CommonDialogSeam::Kind::Open : CommonDialogSeam::Kind::Save, work)
            : runFileDialog(work, kind);
    // Cancel and a failed name leave the control as it was.
    if (!ok || !finishFileName(work, kind)) return false;
    d = std::move(work);
    return true;
}

} // namespace

QStringList qtNameFilters(const QString& windowsFilter)
{
    // The greedy first part makes this match the last parenthesised group, and only at the end of
    // the description.
    static const QRegularExpression trailingGroup(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
    QStringList result;
    for (const auto& [description, patternText] : filterPairs(windowsFilter)) {
        const QStringList patterns = patternsOf(patternText);
        QStringList qtPatterns;
        for (const QString& p : patterns)
            qtPatterns.append(p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
        // A description that ends in its own patterns gets them once, in Qt's form.
        QString name = description.trimmed();
        const QRegularExpressionMatch match = trailingGroup.match(name);
        // "Text (*.txt)" with "*.txt" is cut to "Text" before the group is added again. "Sources
        // (C)" with "*.c" keeps its parentheses, as "C" is not the pattern, and becomes "Sources
        // (C) (*.c)".
        if (match.hasMatch() && samePatterns(patternsOf(match.captured(2)), patterns))
            name = match.captured(1).trimmed();
        const QString group = QLatin1Char('(') + qtPatterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        result.append(name.isEmpty() ? group : name + QLatin1Char(' ') + group);
    }
    return result;
}

CommonDialogs::CommonDialogs(QWidget* owner) : m_owner(owner) {}

bool CommonDialogs::ShowOpen() { return showFile(*this, FileKind::Open); }

bool CommonDialogs::ShowSave() { return showFile(*this, FileKind::Save); }

bool CommonDialogs::ShowColor()
{
    if (g_handler) return askHandler(CommonDialogSeam::Kind::Color, *this);
    QColorDialog dialog(m_owner);
    dialog.setObjectName(QStringLiteral("CommonDialogColor"));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (!DialogTitle.isEmpty()) dialog.setWindowTitle(DialogTitle);
    dialog.setCurrentColor(qtColor(Color));
    if (DialogSeam::showModal(dialog) != QDialog::Accepted) return false;
    // Color now holds a plain RGB value from 0 to 16777215, whatever form it had before.
    Color = windowsColor(dialog.selectedColor());
    return true;
}

bool CommonDialogs::ShowFont()
{
    if (g_handler) return askHandler(CommonDialogSeam::Kind::Font, *this);
    QFont start(FontName);
    // Qt does not accept a point size of zero or less, so such a value leaves the default size.
    if (FontSize > 0) start.setPointSizeF(FontSize);
    start.setBold(FontBold);
    start.setItalic(FontItalic);
    start.setStrikeOut(FontStrikethru);
    start.setUnderline(FontUnderline);
    QFontDialog dialog(start, m_owner);
    dialog.setObjectName(QStringLiteral("CommonDialogFont"));
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (!DialogTitle.isEmpty()) dialog.setWindowTitle(DialogTitle);
    if (DialogSeam::showModal(dialog) != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    FontName = chosen.family();
    FontSize = chosen.pointSizeF();
    FontBold = chosen.bold();
    FontItalic = chosen.italic();
    // Without effects the Windows dialog offers no strikeout or underline and keeps them.
    if (Flags & cdlCFEffects) {
        FontStrikethru = chosen.strikeOut();
        FontUnderline = chosen.underline();
    }
    return true;
}

namespace CommonDialogSeam {

// Returning the previous handler lets a caller put it back when done.
Handler setHandler(Handler handler) { return std::exchange(g_handler, std::move(handler)); }

} // namespace CommonDialogSeam

} // namespace ov::ui
