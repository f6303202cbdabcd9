// Reading a project file: the keys of the format table section by section, the repairs and
// upgrades of older files, then the blocks, components, file rows and comments.
//
// The file is read once into memory and every key is taken from that copy by the reading
// rules of HandleINI (at most N - 1 characters, the leading number of a value, yes only for
// 1, the missing-key values); the blocks and the file rows come from the same copy, split
// into lines at CR LF or LF. So every value comes from one state of the file, and a large file
// list is not parsed again for every key.
//
// A missing or unknown key is no damage: older files lack keys and the read goes on. A file
// that ends before a block or the file list is complete, or whose list does not hold the rows
// its count says, was cut short: the read stops with a message naming the file and what is
// missing, so no build starts from half a project.

#include "editor/project/EditorSettings.h"
#include "editor/project/FilelistComments.h"
#include "editor/project/General.h"
#include "editor/project/HandleINI.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Problems.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectFileFormat.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/PathCache.h"
#include "platform/Prefix.h"
#include "platform/WinPath.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ov::LoadSaveProjects {

namespace {

using namespace ProjectFileFormat;

// Ends the read where it stands; everything read before stays.
struct StopReading {};
// Ends the read of a file that was cut short: what is missing.
struct Damaged {
    QString what;
};

using text::ansi;
using text::fromAnsi;

// The private-profile number rules: blanks, an optional sign, decimal digits, wrapping as a
// 32-bit number does; no digits give 0.
qint32 leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    quint32 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + unsigned(text[i] - '0');
    if (negative) value = 0u - value;
    return qint32(value);
}

// The project file as read once: its keys and its lines.
class ProjectFileCopy {
public:
    explicit ProjectFileCopy(const QString& path)
    {
        const std::string native = text::nativeOf(path);
        if (native.empty()) return;
        std::ifstream in(native, std::ios::binary);
        if (!in) return;
        std::ostringstream ss;
        ss << in.rdbuf();
        m_bytes = ss.str();
        m_ini = orvane::platform::IniFile::parse(m_bytes);
        splitLines();
    }

    std::optional<std::string> value(const QString& section, const QString& key) const
    {
        return m_ini.value(ansi(section), ansi(key));
    }

    // At most n - 1 characters, cut before a NUL; limit is the largest n the read accepts.
    QString text(const QString& section, const QString& key, qint16 n, qint16 limit = 5000) const
    {
        if (n > limit) return QStringLiteral("Overflow!!!");
        if (n < 2) return QString();
        std::string v = value(section, key).value_or(std::string());
        if (v.size() > std::size_t(n - 1)) v.resize(std::size_t(n - 1));
        if (const auto nul = v.find('\0'); nul != std::string::npos) v.resize(nul);
        return fromAnsi(v);
    }

    QString whole(const QString& section, const QString& key) const
    {
        std::string v = value(section, key).value_or(std::string());
        if (const auto nul = v.find('\0'); nul != std::string::npos) v.resize(nul);
        return fromAnsi(v);
    }

    // A stored number outside -32768..32767 or outside lo..hi is taken as missing.
    qint16 number(const QString& section, const QString& key, qint16 missing, qint16 lo = -32768,
                  qint16 hi = 32767) const
    {
        const std::optional<std::string> v = value(section, key);
        if (!v) return missing;
        const qint32 n = leadingNumber(*v);
        return n < lo || n > hi ? missing : qint16(n);
    }

    qint32 longNumber(const QString& section, const QString& key) const
    {
        const std::optional<std::string> v = value(section, key);
        return v ? leadingNumber(*v) : 0;
    }

    bool yesNo(const QString& section, const QString& key, bool missingYes) const
    {
        const std::optional<std::string> v = value(section, key);
        return (v ? leadingNumber(*v) : (missingYes ? 1 : 0)) == 1;
    }

    const std::vector<std::string_view>& lines() const { return m_lines; }

    // The index of the first line equal to `line`; nothing when the file ends first.
    std::optional<std::size_t> findLine(std::string_view line) const
    {
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i] == line) return i;
        return std::nullopt;
    }

private:
    // Lines end with CR LF or LF alone (a copy made on another system); the empty text after
    // the last line end is no line. The writer never puts a raw LF inside a line.
    void splitLines()
    {
        const std::string_view all(m_bytes);
        std::size_t start = 0;
        while (start < all.size()) {
            const std::size_t at = all.find('\n', start);
            if (at == std::string_view::npos) {
                m_lines.push_back(all.substr(start));
                break;
            }
            std::string_view line = all.substr(start, at - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            m_lines.push_back(line);
            start = at + 1;
        }
    }

    std::string m_bytes;
    orvane::platform::IniFile m_ini;
    std::vector<std::string_view> m_lines;
};

bool pictureReadable(const QString& path)
{
    const std::string native = text::nativeOf(path);
    if (native.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(native, ec)) return false;
    return std::ifstream(native, std::ios::binary).good();
}

// A step of the dialog picture: when it fails it is skipped, its reason noted, and the read goes on.
template <typename Step> void skipOnFailure(const char* step, Step&& body)
{
    Problems::skipOnFailure(ovProject(), QString::fromLatin1(step), std::forward<Step>(body));
}

class Reader {
public:
    Reader(const ProjectFileCopy& file, int version) : m_file(file), m_version(version) {}

    void run()
    {
        for (const Section& s : sections()) {
            HandleINI::SetIniSection(s.name);
            switch (s.type) {
            case SectionType::Keys:
            case SectionType::Comments:
                readKeys(s.name);
                afterSection(s.name);
                break;
            case SectionType::Block:
            case SectionType::IniBlock:
                readBlock(s);
                break;
            case SectionType::FileList:
                readFileList();
                break;
            }
        }
        readComments();
    }

private:
    // The reader's flags: which optional parts the file holds.
    struct Flags {
        bool registry = false;
        bool ini = false;
        bool registerList = false;
        bool components = false;
        bool comments = false;
        qint16 files = 0;
        qint16 dlgStyle = 1;
        qint16 dlgColorWhite = 0;
        QString dlgBitmap;
    };

    bool readHere(const Key& k) const
    {
        if (k.read == Read::None) return false;
        if (k.since == Since::Version4 && m_version == 3) return false;
        if (k.since == Since::Current && (m_version == 3 || m_version == 4)) return false;
        if (k.when == When::AnimPicture) return k.index <= projectData().iNrAnimPictures;
        if (k.when == When::ComponentsInUse) return m_flags.components;
        return true;
    }

    QString readText(const Key& k) const
    {
        switch (k.read) {
        case Read::LongText:
            return m_file.text(k.section, k.name, k.readLength, 16384);
        case Read::Whole:
            return m_file.whole(k.section, k.name);
        default:
            return m_file.text(k.section, k.name, k.readLength);
        }
    }

    // The stored text as the field holds it.
    QString converted(const Key& k, const QString& stored) const
    {
        switch (k.kind) {
        case Kind::Trimmed:
            return trimBlanks(stored);
        case Kind::MultiLine:
            return DecodeCrLf(k.trim ? trimBlanks(stored) : stored);
        case Kind::SourcePath:
            return MakeAbsoluteSourcePath(stored);
        case Kind::DialogPicture:
            return ResolveDlgBitmapPath(MakeAbsoluteSourcePath(stored));
        case Kind::Scrambled:
            return descrambleValue(stored);
        case Kind::Protected:
            // An older file's scrambled form, read as the scrambled key was; the next save protects it.
            if (k.scrambledBefore && !isProtectedForm(stored))
                return descrambleValue(stored.left(qMax(0, k.readLength - 1)));
            return unprotectSecret(stored, k.readLength);
        default:
            return stored;
        }
    }

    void store(const Key& k, qint32 value)
    {
        if (qint16* const* p16 = std::get_if<qint16*>(&k.field))
            **p16 = qint16(value);
        else if (qint32* const* p32 = std::get_if<qint32*>(&k.field))
            **p32 = value;
        else if (bool* const* pb = std::get_if<bool*>(&k.field))
            **pb = value != 0;
    }

    void readKeys(const QString& section)
    {
        for (const Key* kp : keysOf(section)) {
            const Key& k = *kp;
            if (!readHere(k)) continue;
            switch (k.read) {
            case Read::None:
                break;
            case Read::Text:
            case Read::LongText:
            case Read::Whole: {
                const QString stored = readText(k);
                if (k.special == Special::DlgBitmap) {
                    m_flags.dlgBitmap = stored; // the dialog picture step works on it
                } else if (QString* const* p = std::get_if<QString*>(&k.field)) {
                    **p = converted(k, stored);
                }
                break;
            }
            case Read::Number: {
                const qint16 n = m_file.number(k.section, k.name, k.missing, k.lo, k.hi);
                if (k.special == Special::DlgStyle)
                    m_flags.dlgStyle = n;
                else if (k.special == Special::DlgColorWhiteBkg)
                    m_flags.dlgColorWhite = n;
                else if (k.special == Special::Files)
                    m_flags.files = n;
                else
                    store(k, n);
                break;
            }
            case Read::Long:
                store(k, m_file.longNumber(k.section, k.name));
                break;
            case Read::YesNo: {
                const bool b = m_file.yesNo(k.section, k.name, k.missing != 0);
                switch (k.special) {
                case Special::RegistryUse:
                    m_flags.registry = b;
                    break;
                case Special::INIFilesUse:
                    m_flags.ini = b;
                    break;
                case Special::FileRegisterListUsed:
                    m_flags.registerList = b;
                    break;
                case Special::UseComponents:
                    m_flags.components = b;
                    break;
                case Special::HaveFileListComments:
                    m_flags.comments = b;
                    break;
                default:
                    store(k, b ? 1 : 0);
                }
                break;
            }
            case Read::NumberAsYesNo:
                store(k, m_file.number(k.section, k.name, 0) != 0 ? 1 : 0);
                break;
            }
        }
    }

    // Repairs of out-of-range values, upgrades of older files and the controls that follow
    // a value.
    void afterSection(const QString& name)
    {
        ProjectData& d = projectData();
        MainFormState& m = mainForm();
        if (name == QLatin1String("InstallDirectories")) {
            // The main folder's short forms.
            if (m.tDestinationDirectory == QLatin1String("%PR"))
                m.tDestinationDirectory = QStringLiteral("%PROGRAMFILES\\");
            else if (m.tDestinationDirectory == QLatin1String("%MY"))
                m.tDestinationDirectory = QStringLiteral("%MYDOCUMENTS\\");
        } else if (name == QLatin1String("InstallOptions")) {
            if (d.bRestartWindows) d.bNeverRestartWindows = false;
            m.cUninstallation = d.bUninstallSupport ? 1 : 0;
        } else if (name == QLatin1String("UninstallSupportInformation")) {
            if (d.sUni_ProductName.isEmpty()) d.sUni_ProductName = QStringLiteral("%PROJECTNAME");
        } else if (name == QLatin1String("TargetOS")) {
            if (m_version == 3 || m_version == 4) {
                d.bTargetOS_WinME = d.bTargetOS_WinXP = d.bTargetOS_WinVista = d.bTargetOS_Win7 = true;
                d.bTargetOS_Win8 = d.bTargetOS_Win10 = d.bTargetOS_Win11 = true;
            }
            if (m_version == 3) {
                d.bTargetOS_Win98 = d.bTargetOS_Win2000 = true;
                d.bTargetOS_WarnIfWrong = true;
                d.bTargetOS_StopIfWrong = false;
            }
        } else if (name == QLatin1String("Bitness32Or64")) {
            if (d.iBitness_UserProg_32or64 != 32 && d.iBitness_UserProg_32or64 != 64) d.iBitness_UserProg_32or64 = 32;
        } else if (name == QLatin1String("InstallOptionsInternet")) {
            if (m_version == 3) {
                d.sSelfExtractFilename = QStringLiteral("MYFILES-setup.exe");
                d.sSelfExtractIconFilename.clear();
            }
        } else if (name == QLatin1String("NET")) {
            // Version 1.0 is no longer offered: it counts as 1.1, and 1.1 gives way to 2.0.
            if (d.bNET_ver10) {
                d.bNET_ver10 = false;
                d.bNET_ver11 = true;
            }
            if (d.bNET_ver11 && d.bNET_ver20) d.bNET_ver11 = false;
        } else if (name == QLatin1String("DialogBoxes")) {
            // The check boxes' clicks run as they are set: "Drive", set after "Destination folder",
            // unticks it.
            if (m.cDestinationDriveDlg == 1) m.cDestinationDlg = 0;
            dialogAppearanceAndPicture();
        } else if (name == QLatin1String("DesScreen")) {
            if (!d.bSetSizePercent && !d.bSetSizeAbsolute) d.bSetSizePercent = true;
            if (d.iUser_DesSizeInPercent == 0) d.iUser_DesSizeInPercent = 50;
        } else if (name == QLatin1String("DesTitle")) {
            if (d.sTitleCharInterSpace.isEmpty()) d.sTitleCharInterSpace = QStringLiteral("0");
        } else if (name == QLatin1String("DesTitleUnderline")) {
            if (d.iUnderlineHeight < 3) d.iUnderlineHeight = 3;
        } else if (name == QLatin1String("DesLogotype")) {
            if (d.iLogotypeWMFWidth < 1) d.iLogotypeWMFWidth = 200;
            if (d.iLogotypeWMFHeight < 1) d.iLogotypeWMFHeight = 50;
        } else if (name == QLatin1String("RegisterFiles")) {
            d.sRegisterFileList.clear();
        } else if (name == QLatin1String("FileComponents")) {
            components();
        }
    }

    void dialogAppearanceAndPicture()
    {
        MainFormState& m = mainForm();
        m.bAutoChangeOfDialogBoxPictureAllowed = false;
        if (m_flags.dlgStyle == 1) {
            m.oDlgStyleOrvane = true;
            m.oDlgStyleWindowsInstaller = false;
        } else if (m_flags.dlgStyle == 2) {
            m.oDlgStyleOrvane = false;
            m.oDlgStyleWindowsInstaller = true;
        }
        m.bAutoChangeOfDialogBoxPictureAllowed = true;
        m.oDlgColorWhite = m_flags.dlgColorWhite != 0;
        m.oDlgColorSystem = !m.oDlgColorWhite;

        // From here to the end of the picture a failing step is skipped.
        QString v;
        skipOnFailure("Dialog picture path", [&] { v = MakeAbsoluteSourcePath(m_flags.dlgBitmap); });
        if (!v.isEmpty()) {
            skipOnFailure("Dialog picture name", [&] { v = ResolveDlgBitmapPath(v); });
            bool exists = false;
            skipOnFailure("Dialog picture check", [&] { exists = KORB2000::FileExists(v) != 0; });
            if (!exists) {
                orvane::platform::showMessage("Can not locate dialog box picture. Press OK to continue reading other "
                                              "data from the project file.",
                                              "Error", orvane::platform::MbOk | orvane::platform::MbIconCritical);
                return;
            }
            showDialogPicture(v);
        } else {
            skipOnFailure("Standard dialog picture",
                          [&] { showDialogPicture(ResFolderCapitalized() + QStringLiteral("\\SetupDef-1.bmp")); });
        }
    }

    static void showDialogPicture(const QString& path)
    {
        MainFormState& m = mainForm();
        m.sDlgBitmapFilename = path;
        if (!m.sDlgBitmapFilename.isEmpty() && pictureReadable(path)) m.PictureDlgBitmap = path;
    }

    void components()
    {
        MainFormState& m = mainForm();
        for (std::size_t n = 1; n <= 9; ++n) {
            if (!m_flags.components) MainForm::ClearComponent(n);
            // The click of cComp(n): the component's row follows its check box.
            m.compRowEnabled[n] = m.cComp[n] == 1;
        }
        // ... and the component column follows them all.
        MainForm::ShowHideComponentColumn();
    }

    bool blockWanted(Special flag) const
    {
        switch (flag) {
        case Special::RegistryUse:
            return m_flags.registry;
        case Special::INIFilesUse:
            return m_flags.ini;
        case Special::FileRegisterListUsed:
            return m_flags.registerList;
        default:
            return true;
        }
    }

    void readBlock(const Section& s)
    {
        if (s.readWhen != Special::None) {
            s.text->clear();
            if (!blockWanted(s.readWhen)) return;
        }
        const std::string header = '[' + ansi(s.name) + ']';
        const std::optional<std::size_t> at = m_file.findLine(header);
        if (!at) throw Damaged{QStringLiteral("The section [%1] is missing.").arg(s.name)};
        s.text->clear();
        const std::vector<std::string_view>& lines = m_file.lines();
        QString collected;
        bool ended = false;
        bool firstLine = true;
        for (std::size_t i = *at + 1; i < lines.size(); ++i) {
            if (lines[i] == BlockEnd) {
                ended = true;
                break;
            }
            if (s.type == SectionType::IniBlock) {
                // The ">" in front of every line goes.
                collected += fromAnsi(lines[i].substr(lines[i].empty() ? 0 : 1));
                collected += QStringLiteral("\r\n");
            } else {
                if (!firstLine) collected += QStringLiteral("\r\n");
                collected += fromAnsi(lines[i]);
            }
            firstLine = false;
        }
        if (!ended) // the text stays empty
            throw Damaged{QStringLiteral("The section [%1] has no \"....\" end line.").arg(s.name)};
        *s.text = collected;
    }

    // The rows the count of [FileListInfo] announces, then "....". An empty list may stand
    // without its section (files of other tools, written by hand).
    void readFileList()
    {
        ProjectData& d = projectData();
        MainFormState& m = mainForm();
        const qint16 files = m_flags.files;
        const std::optional<std::size_t> at = m_file.findLine("[FileList]");
        if (!at) {
            if (files > 0) throw Damaged{QStringLiteral("The section [FileList] is missing.")};
            throw StopReading{};
        }
        const std::vector<std::string_view>& lines = m_file.lines();
        const auto rowDamaged = [files](qint16 r, const char* what) {
            return Damaged{QStringLiteral("Row %1 of the %2 rows of the file list %3.")
                               .arg(r + 1)
                               .arg(files)
                               .arg(QLatin1String(what))};
        };
        std::size_t next = *at + 1;
        // The locale is asked once for the whole list.
        m_decimalMark = LocaleDecimalMark();
        for (qint16 r = 0; r < files; ++r) {
            if (next >= lines.size())
                throw Damaged{
                    QStringLiteral("The file ends after %1 of the %2 rows of the file list.").arg(r).arg(files)};
            const std::string_view line = lines[next++];
            if (line == BlockEnd)
                throw Damaged{QStringLiteral("The file list holds %1 of its %2 rows.").arg(r).arg(files)};
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) throw rowDamaged(r, "has no \"=\"");
            const QString rowText = fromAnsi(line.substr(eq + 1));
            const qsizetype nameEnd = rowText.indexOf(u';');
            if (nameEnd < 0) throw rowDamaged(r, "has no \";\"");
            FileListRow row;
            row.text = rowText.left(nameEnd);
            qsizetype pos = nameEnd + 1;
            for (FileColumn column : StoredFileColumns) {
                const qsizetype end = rowText.indexOf(u';', pos);
                if (end < 0) throw rowDamaged(r, "is cut short");
                QString field = rowText.mid(pos, end - pos);
                pos = end + 1;
                if (field.isEmpty()) continue;
                if (column == FileColumn::ShortcutPlacement)
                    field.replace(QStringLiteral("Ikon"), QStringLiteral("Icon"));
                if (column == FileColumn::DocumentViewer)
                    field.replace(QStringLiteral("<Ingen>"), QStringLiteral("<No>"));
                row.at(column) = field;
            }
            completeRow(row);
            m.ListViewFiles.rows.append(std::move(row));
        }
        // The writer ends every list with "....": anything else after the counted rows means the
        // count and the rows disagree.
        if (files > 0 && (next >= lines.size() || lines[next] != BlockEnd))
            throw Damaged{QStringLiteral("The file list has no \"....\" end line after its %1 rows.").arg(files)};
        m.ListViewFiles.columnWidth[9] =
            editorSettings().bAllowedToShowSignedColumn && d.bFileListHasExeDllOcx ? 990 : 0;
    }

    void completeRow(FileListRow& row)
    {
        ProjectData& d = projectData();
        std::array<qint32, 18>& width = mainForm().ListViewFiles.columnWidth;
        QString& size = row.at(FileColumn::Size);
        QString& source = row.at(FileColumn::SourcePath);
        const QString& placement = row.at(FileColumn::ShortcutPlacement);
        const QString& flags = row.at(FileColumn::InstallFlags);
        size = FixDecimalSeparator(size, m_decimalMark);
        if (!source.contains(u':')) source = MakeAbsoluteSourcePath(source);
        if (placement.size() > 4) width[6] = 700;
        if (flags.contains(QStringLiteral(":[NET"))) width[7] = flags.contains(QStringLiteral("[Any]")) ? 1600 : 1200;
        if (row.text.toUpper() == QLatin1String("<DIR>")) {
            row.smallIcon = 1;
        } else {
            const QString destination = row.at(FileColumn::Destination).toUpper();
            if (destination == QLatin1String("%SYSDIR")) row.smallIcon = 3;
            if (destination == QLatin1String("%FONTDIR")) row.smallIcon = 4;
            if (!placement.isEmpty()) row.smallIcon = 2;
        }
        QString& extension = row.at(FileColumn::Extension);
        extension = General::GetFileExtension(source);
        if (!d.bFileListHasExeDllOcx && General::IsExeDllOrOcx(extension)) d.bFileListHasExeDllOcx = true;
    }

    void readComments()
    {
        if (!m_flags.comments) return;
        QList<FileListRow>& rows = mainForm().ListViewFiles.rows;
        const QString section = QStringLiteral("FileListComments");
        HandleINI::SetIniSection(section);
        for (int k = 1; k <= FilelistComments::MaxFileListComments; ++k) {
            qint32 row = 0;
            QString text;
            FilelistComments::ParseCommentLine(m_file.text(section, QStringLiteral("C") + QString::number(k), 200), row,
                                               text);
            if (text.isEmpty() || row < 1) break;
            if (row > rows.size()) throw StopReading{}; // no such row
            rows[row - 1].at(FileColumn::Comment) = text;
        }
    }

    const ProjectFileCopy& m_file;
    const int m_version;
    Flags m_flags;
    QChar m_decimalMark{u'.'};
};

} // namespace

ReadResult ReadProjectFileResult()
{
    // Each row's source folder is looked up on the disk once for the whole read.
    orvane::platform::PathCache folders;
    const orvane::platform::PathCacheUse useFolders(folders);
    ProjectData& d = projectData();
    const ProjectFileCopy file(d.sProjectFilePath);
    HandleINI::SetIniFile(d.sProjectFilePath);
    HandleINI::SetIniSection(QStringLiteral("ID"));

    if (file.text(QStringLiteral("ID"), QStringLiteral("App"), 200) != QLatin1String(AppName)) {
        orvane::platform::showMessage(
            ansi(QStringLiteral("Can not open! The file is not a Orvane project file.\r\n") + d.sProjectFilePath),
            "Error", orvane::platform::MbOk | orvane::platform::MbIconExclamation);
        return ReadResult::Refused;
    }
    const QString ver = file.text(QStringLiteral("ID"), QStringLiteral("Ver"), 200);
    const int version = ver.startsWith(u'3') ? 3 : ver.startsWith(u'4') ? 4 : 5;

    d.bFileListHasExeDllOcx = false;
    FilelistComments::ClearComments();

    Reader reader(file, version);
    try {
        reader.run();
    } catch (const Damaged& damaged) {
        orvane::platform::showMessage(ansi(QStringLiteral("The project file is damaged or wrong!\r\n") +
                                           d.sProjectFilePath + QStringLiteral("\r\n") + damaged.what),
                                      "Error", orvane::platform::MbOk | orvane::platform::MbIconCritical);
        return ReadResult::ReadInPart;
    } catch (const BindingError& e) {
        // A library that cannot be reached: the project is incomplete.
        orvane::platform::showMessage(std::string("Error! ") + e.what(), "Error",
                                      orvane::platform::MbOk | orvane::platform::MbIconCritical);
        return ReadResult::ReadInPart;
    } catch (const StopReading&) {
        // The file ends early where it may: nothing is wrong.
    } catch (...) {
        // A value the read cannot take ends it where it stands, as it always has.
        Problems::note(ovProject(), QStringLiteral("Reading ") + d.sProjectFilePath, Problems::currentExceptionText());
    }
    return ReadResult::Read;
}

bool ReadProjectFile() { return ReadProjectFileResult() == ReadResult::Read; }

} // namespace ov::LoadSaveProjects
