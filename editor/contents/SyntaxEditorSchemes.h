#pragma once
// Implemented in SyntaxEditorSchemes.cpp. What the text editors of the registry, INI and
// register-files texts colour, by the scheme their extension names (".reg", ".ini", ".regf"),
// and which characters they take. Lines the viewer, the builder or the setup would not take are
// marked as errors; nothing is refused while typing.

#include <QList>
#include <QString>

namespace ov::SyntaxEditorSchemes {

enum class Scheme { None, Registry, Ini, RegisterList };
// ".reg", ".ini" or ".regf" in any case; any other extension colours nothing.
Scheme SchemeOfExtension(const QString& sExtension);

enum class Part {
    Action,     // "DELETE=", "UNINSTALL="
    RootKey,    // the root name
    KeyPath,    // the sub key
    Separator,  // "::" and "="
    ValueName,  // a value's name
    String,     // "text"
    Number,     // DWORD data
    Binary,     // !A2 FF
    Comment,    // "//" (registry), ";" (INI)
    FileHeader, // -- NAME.INI --
    Section,    // [section]
    Variable,   // %DESTDIR
    Error,      // a line that would not be taken
};
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
    Part part = Part::Error;
    bool operator==(const Span&) const = default;
};

// A registry line that would not be taken: one that begins (after blanks) with none of a root
// name, "DELETE=", "UNINSTALL=" or "//"; a root part other than exactly a root name (a root in
// small letters, HKEY_USERSX); a doubled root. Empty lines are fine.
bool IsRegistryLineRefused(const QString& sLine);
// The parts of one line, in order; variables come last and lie over the other parts. A line
// that would not be taken is one Error span.
QList<Span> RegistryLineSpans(const QString& sLine);
// An INI line; headerSeen tells whether a file header stands above it, and comes back set when
// the line is one. A value line above every file header is an Error span.
QList<Span> IniLineSpans(const QString& sLine, bool& headerSeen);
// A line of the register list: its variables.
QList<Span> RegisterListLineSpans(const QString& sLine);

// The configuration file the editors are given: in the editor's folder, HtmlScriptEd then
// SyntaxEdit-Vista.ini on Vista and later, else SyntaxEdit.ini. It is kept, not read.
QString ConfigFileFor(const QString& sEditorFolder, bool bVista);

// Every character of the text has a Windows-1252 byte, so the project file can keep it.
bool IsAnsiText(const QString& sText);
// The text without the characters Windows-1252 lacks; dropped (optional) receives how many.
QString AnsiOnly(const QString& sText, qsizetype* dropped = nullptr);
// The status-bar text when an editor left characters out.
QString NonAnsiRefusedText();

} // namespace ov::SyntaxEditorSchemes
