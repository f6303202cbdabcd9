#pragma once
// The layout of a project file as one table: every section in file order and every key of
// the key sections with its value kind, the field or control it comes from and goes to, how
// the reader takes it back (read length, missing-key value, accepted range) and when it is
// written. The writer and the reader both walk this table, so the two cannot drift apart.
//
// Fields are held as pointers into the project data block and the main-window state, which
// live for the whole run; the table is built once, on first use.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace ov::ProjectFileFormat {

// How a value is written (and, mirrored, what the reader does with the text it gets).
enum class Kind : std::uint8_t {
    Text,          // one line as held
    Trimmed,       // one line without leading and trailing blanks
    MultiLine,     // line breaks as the two characters EncodeCrLf gives
    FirstLine,     // the text up to its first line break
    SourcePath,    // relative to the project file while the editor option asks for it
    DialogPicture, // a source path; the reader also maps old and missing standard pictures
    Scrambled,     // through the library scrambler
    Protected,     // a password, protected for the current user
    Integer,       // 16-bit
    Long,          // 32-bit; colours
    YesNo,         // "1" or "0"
    CheckBox,      // a check box: "1" only when ticked (1), a greyed box (2) is "0"
    PixelX,        // a position in twips, written in pixels; never read
    PixelY,
    Constant, // a fixed value; a field, when given, is what the reader fills
};

// How the reader fetches the stored text.
enum class Read : std::uint8_t {
    None,         // not read back
    Text,         // at most readLength - 1 characters
    LongText,     // the same through the long read
    Whole,        // the whole value (protected secrets)
    Number,       // 16-bit; missing key or a value outside lo..hi gives `missing`
    Long,         // 32-bit; missing key gives 0
    YesNo,        // yes only for the number 1; missing key gives `missing` != 0
    NumberAsYesNo // a 16-bit number, yes when not 0
};

// When a key line is written (writer) and read (reader, only where noted).
enum class When : std::uint8_t {
    Always,
    ProgramGroupSet, // writer: the program group written just before is not empty
    TextNotEmpty,    // writer: the text field is not empty
    Positive,        // writer: the 16-bit field is above 0
    AnimPicture,     // both: `index` is at most the number of switchable pictures
    ComponentsInUse, // both: writer when a component box is ticked, reader when UseComponents is 1
};

// Keys whose value is not a plain field, and the local flags of the reader.
enum class Special : std::uint8_t {
    None,
    DlgStyle,             // the style option buttons
    DlgColorWhiteBkg,     // the background option buttons
    DlgBitmap,            // the common dialog picture and its preview
    RegistryUse,          // [Configuration]: the registry text is not empty
    INIFilesUse,          // [Configuration]: the INI text is not empty
    FileRegisterListUsed, // [RegisterFiles]: the list of files to register is not empty
    UseComponents,        // [FileComponents]: a component box is ticked
    Files,                // [FileListInfo]: rows of the file list
    TotalSize,            // [FileListInfo]: sum of the size column in KB
    HaveFileListComments, // [FileListComments]: a comment row follows
};

// The oldest file version that holds the key; in older files the reader does not look for it
// and upgrades the field instead.
enum class Since : std::uint8_t { Version3, Version4, Current };

using Field = std::variant<std::monostate, QString*, bool*, qint16*, qint32*>;

struct Key {
    QString section; // without brackets
    QString name;
    Kind kind = Kind::Text;
    Field field;
    Read read = Read::None;
    qint16 readLength = 0; // text reads: the N of "text N"
    qint16 missing = 0;    // number and yes/no reads: the missing-key value
    qint16 lo = -32768;    // number reads: the accepted range
    qint16 hi = 32767;
    QString constant; // Constant: the value written
    When when = When::Always;
    int index = 0; // AnimPicture: the picture number
    Special special = Special::None;
    Since since = Since::Version3;
    bool trim = false; // MultiLine: blanks at both ends dropped on writing and reading
    // Protected: older files hold the value scrambled rather than in clear text.
    bool scrambledBefore = false;
};

enum class SectionType : std::uint8_t {
    Keys,     // key lines
    Block,    // a multi-line text, its lines unchanged, then "...."
    IniBlock, // a multi-line text, every line with ">" in front, then "...."
    FileList, // the file rows, then "...."
    Comments, // key lines, then the comment rows; only when a row has a comment
};

struct Section {
    QString name; // without brackets
    SectionType type = SectionType::Keys;
    QString* text = nullptr;          // blocks: the text
    Special readWhen = Special::None; // blocks: read only when this flag was read as yes
};

// Sections 3 to 55 in file order ("[Origin]" and "[ID]" are the writer's own).
const std::vector<Section>& sections();
// Every key of those sections, in writing order.
const std::vector<Key>& keys();

// The key lines of one section, in writing order.
std::vector<const Key*> keysOf(const QString& section);

// Pass count of the scrambler for Scrambled values, shared by writer and reader.
inline constexpr qint32 ScramblePasses = 3;
// A protected value is this prefix and the Base64 of the protected bytes; a value without it
// is a clear value of an older file.
inline constexpr char ProtectedPrefix[] = "{OVPROT}";

// --- Value forms that writer and reader share ---------------------------------------------

// A line break of any form (CR LF, a lone CR, a lone LF) as CR LF.
QString normaliseLineBreaks(const QString& sText);
// The text up to its first CR or LF: a one-line value never carries a raw line break.
QString firstLineOnly(const QString& sText);
// Without leading and trailing blanks (spaces only).
QString trimBlanks(const QString& sText);
// A CR LF text without its lines that read exactly "....": such a line would end a block for
// every reader, and carries no entry.
QString withoutBlockEndLines(const QString& sText);

// Scrambled text and back through the library (may throw ov::BindingError); "" stays "".
QString scrambleValue(const QString& sText);
QString descrambleValue(const QString& sStored);

// The stored form of a password: "" for "", else ProtectedPrefix and Base64; nothing when the
// platform cannot protect. Saving the same password again gives the same text as last time
// (read or written in this run), so unchanged projects save unchanged.
std::optional<QString> protectSecret(const QString& sPassword);
// The password of a stored form: protected ones that do not come back (another user or
// machine) give ""; a clear value of an older file is taken with at most clearReadLength - 1
// characters.
QString unprotectSecret(const QString& sStored, qint16 clearReadLength);
// The stored form begins with ProtectedPrefix (else it is an older file's clear or scrambled form).
bool isProtectedForm(const QString& sStored);

// Twips in pixels of the screen, rounded to the nearest, halves to the even neighbour.
qint16 twipsToPixels(qint16 twips);

// The fixed texts of the file.
inline constexpr char OriginCreator[] = "Tarnwick Orvane";
inline constexpr char AppName[] = "Orvane";
inline constexpr char BlockEnd[] = "....";
inline constexpr char EndLine[] = "-(EOF)-";

} // namespace ov::ProjectFileFormat
