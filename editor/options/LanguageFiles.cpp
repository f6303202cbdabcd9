/*
 * Lists, selects, copies and opens the language files of a folder without keeping any state
 * between calls. SelectLanguageFile asks IsLanguageFileUsable first, shows the ANSI warning itself
 * and only then writes to the project. AddLanguage sends the typed text through
 * NewLanguageFileName and CheckNewLanguageFile before it touches the disk, so the file it creates
 * has an upper-case, plain name. Paths are joined with a backslash in pathIn and go through
 * text::nativeOf where std::filesystem works on them.
 */
#include "editor/options/LanguageFiles.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/Text.h"
#include "platform/Messages.h"
#include "platform/Process.h"

#include <QFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ov::DlgLanguage {

namespace {

QString S(const char* text) { return QString::fromLatin1(text); }

QString pathIn(const QString& sFolder, const QString& sName)
{
    return sFolder.endsWith(u'\\') ? sFolder + sName : sFolder + u'\\' + sName;
}

// The comparison is case-sensitive, so the name must already be in upper case, as
// NewLanguageFileName leaves it.
bool isReservedDeviceName(const QString& sUpperName)
{
    // Windows reserves a device name with any extension too, so only the part before the first dot
    // counts: "CON.LNG" gives "CON" and is refused.
    const QString base = sUpperName.section(u'.', 0, 0).trimmed();
    static const QStringList devices = {S("CON"), S("PRN"), S("AUX"), S("NUL")};
    if (devices.contains(base)) return true;
    // COM1 to COM9 and LPT1 to LPT9 are reserved; "COM10" has five characters and passes.
    if (base.size() == 4 && (base.startsWith(S("COM")) || base.startsWith(S("LPT"))) && base[3] >= u'1' &&
        base[3] <= u'9')
        return true;
    return false;
}

// A plain file name that stays in the folder and that Windows accepts.
bool isPlainFileName(const QString& sName)
{
    if (sName.isEmpty() || sName == S(".") || sName == S("..")) return false;
    // Windows drops a trailing dot or blank, so such a name would end up as a different file.
    if (sName.endsWith(u'.') || sName.endsWith(u' ')) return false;
    for (const QChar c : sName) {
        // Refusing both slashes and the colon keeps the name from leading out of the language
        // folder or to another drive.
        if (c.unicode() < 32 || QStringView(u"<>:\"/\\|?*").contains(c)) return false;
    }
    // The project and the package carry the name as ANSI text.
    if (text::fromAnsi(text::ansi(sName)) != sName) return false;
    return !isReservedDeviceName(sName);
}

Notice information(const QString& sText) { return {sText, S("Information"), MbIconInformation}; }

} // namespace

QStringList LanguageFiles(const QString& sFolder)
{
    QStringList names;
    std::error_code ec;
    const fs::path folder = text::nativeOf(sFolder);
    // A folder that cannot be opened sets ec and gives an empty list, not an exception. An entry
    // whose type cannot be read is skipped; the increment then sets ec anew, so the loop goes on.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const QString name = text::fromAnsi(it->path().filename().string());
        // The size test leaves out a file called just ".lng", which has no name before its
        // extension.
        if (name.size() > 4 && name.right(4).compare(S(".lng"), Qt::CaseInsensitive) == 0) names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case compare as equal in the first step; the exact comparison
        // gives them a fixed order, whatever order the folder is read in.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int SelectProjectLanguageFile(const QStringList& files, const QString& sLanguageFile)
{
    for (int i = 0; i < files.size(); ++i)
        if (files[i].compare(sLanguageFile, Qt::CaseInsensitive) == 0) return i;
    return int(files.size()) - 1;
}

Usability IsLanguageFileUsable(const QString& sFolder, const QString& sName)
{
    // An empty name has to stop here, since pathIn would otherwise give the path of the folder
    // itself.
    if (sName.isEmpty()) return Usability::Missing;
    const QString path = pathIn(sFolder, sName);
    if (KORB2000::FileExists(path) == 0) return Usability::Missing;
    return KORB2000::IsAnsiTextFile(path) != 0 ? Usability::Ansi : Usability::NotAnsi;
}

Notice NotAnsiWarning(const QString& sUpperName)
{
    return {S("The selected language file (") + sUpperName +
                S(") seems not to have be saved in the ANSI text format. A language file that is used with Orvane "
                  "must have been saved in the ANSI text format.\r\n\r\nYou can convert the language file to the "
                  "ANSI text format by opening the file in Notepad and select 'ANSI' in the 'Encoding' combo box in "
                  "the 'Save As' dialog box, and save the file."),
            S("Not ANSI text format"), MbIconExclamation};
}

// The project changes only after every check has passed; each return of false leaves its language
// file and its changed flag as they were.
bool SelectLanguageFile(const QString& sFolder, const QString& sSelected, ProjectData& d)
{
    const QString name = text::ansiUpper(sSelected);
    switch (IsLanguageFileUsable(sFolder, name)) {
    case Usability::Missing:
        return false;
    case Usability::NotAnsi: {
        const Notice warning = NotAnsiWarning(name);
        const int answer = orvane::platform::showMessage(text::ansi(warning.text), text::ansi(warning.title),
                                                         orvane::platform::MbOkCancel | unsigned(warning.icon));
        // Any answer other than OK counts as a refusal, including a box that could not get one.
        if (answer != orvane::platform::IdOk) return false;
        break;
    }
    case Usability::Ansi:
        break;
    }
    d.sLanguageFile = name;
    d.bProjectChanged = true;
    return true;
}

QString NewLanguageFileName(const QString& sTyped)
{
    QString name = text::ansiUpper(sTyped);
    // The text is in upper case by now, so one spelling is enough: "french" becomes "FRENCH.LNG",
    // and "dutch.lng" becomes "DUTCH.LNG" with nothing appended.
    if (!name.contains(S(".LNG"))) name += S(".LNG");
    return name;
}

std::optional<Notice> CheckNewLanguageFile(const QString& sFolder, const QString& sName)
{
    // This comes before any path is built, so the lookups below only see names that stay in the
    // folder.
    if (!isPlainFileName(sName)) return information(S("Invalid file name!"));
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as a
    // taken name.
    const fs::path target = text::nativeOf(pathIn(sFolder, sName));
    // Lookups ignore case, so another spelling of an existing name is that file.
    if (KORB2000::FileExists(pathIn(sFolder, sName)) != 0 || fs::exists(fs::symlink_status(target, ec)))
        return information(S("The language file ") + sName + S(" already exists!"));
    return std::nullopt;
}

std::optional<Notice> AddLanguage(const QString& sFolder, const QString& sTyped)
{
    if (sTyped.isEmpty()) return std::nullopt;
    const QString name = NewLanguageFileName(sTyped);
    // This check gives the author a precise message; the link further down is what finally decides
    // whether the name is free.
    if (auto refusal = CheckNewLanguageFile(sFolder, name)) return refusal;

    const Notice failed{S("Can not create the language file ") + name + S("!"), S("Error"), MbIconCritical};
    const QString source = pathIn(sFolder, S("ENGLISH.LNG"));
    if (KORB2000::FileExists(source) == 0) return failed;
    const fs::path sourcePath = text::nativeOf(source);
    const fs::path folder = text::nativeOf(sFolder);
    const fs::path target = folder / name.toStdString();
    // Written under a private name first and linked into place only when whole; the link
    // refuses an existing name, so a file that appeared meanwhile is kept.
    std::string temp = (folder / ".ovlng-XXXXXX").string();
    // mkstemp replaces the six X's inside temp with the name it chose and creates the file. It
    // lies in the language folder because a hard link cannot cross file systems.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failed;
    ::close(fd);
    std::error_code ec;
    // mkstemp has already created the empty file, so without overwrite_existing the copy would
    // fail.
    const bool copied = fs::copy_file(sourcePath, temp, fs::copy_options::overwrite_existing, ec) && !ec;
    const bool linked = copied && ::link(temp.c_str(), target.c_str()) == 0;
    // Runs after success and failure alike. After a successful link the content stays, because the
    // target is a second name for the same file.
    fs::remove(temp, ec);
    if (!linked) return failed;
    return std::nullopt;
}

std::optional<Notice> EditLanguage(const QString& sFolder, const QString& sSelected)
{
    if (sSelected.isEmpty()) return std::nullopt;
    if (KORB2000::IsWindowsVista() != 0) {
        // Upper case on both sides of the comparison, so "English.lng" is refused as well.
        const QString upper = text::ansiUpper(sSelected);
        if (upper == S("ENGLISH.LNG") || upper == S("SWEDISH.LNG"))
            return Notice{S("This language file can not be edited directly. If you want to change a text in this "
                            "language file you can make a copy of the language file and then edit the copy."),
                          S("Write protected"), MbIconInformation};
    }
    // Notepad here is the desktop's text editor, opened on the file and not waited for.
    const QString path = pathIn(sFolder, sSelected);
    // A result of 0 means that the open failed.
    if (orvane::platform::shellOpen(text::ansi(path), {}, orvane::platform::WindowMode::Shown) == 0)
        return Notice{S("Can not open the language file in a text editor!"), S("Error"), MbIconCritical};
    return std::nullopt;
}

} // namespace ov::DlgLanguage
