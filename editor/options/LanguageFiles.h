#pragma once
// Implemented in LanguageFiles.cpp. The setup language files (*.lng directly in the language
// folder) and the rules of the language dialog: which file it selects, whether a file can be
// used, adding a copy of the English file and opening one in a text editor. Messages go through
// the platform's message seam.

#include "editor/options/InstallOptions.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ov {
struct ProjectData;
}

namespace ov::DlgLanguage {

// The names of the files directly in the folder whose extension is ".lng" in any case, in
// the order of the list (case-insensitive).
QStringList LanguageFiles(const QString& sFolder);

// The row the dialog opens with: the first whose name equals sLanguageFile ignoring case, else
// the last; -1 for an empty list.
int SelectProjectLanguageFile(const QStringList& files, const QString& sLanguageFile);

enum class Usability { Missing, Ansi, NotAnsi };
Usability IsLanguageFileUsable(const QString& sFolder, const QString& sName);
// The warning about a file that is not ANSI text (name in upper case).
Notice NotAnsiWarning(const QString& sUpperName);

// Select: the selected name (may be empty) in upper case becomes the project's language file
// when it exists and is ANSI text, or when the author confirms the warning. True when accepted.
bool SelectLanguageFile(const QString& sFolder, const QString& sSelected, ProjectData& d);

// The name a typed text is added under: upper case, ".LNG" appended unless it holds ".LNG".
QString NewLanguageFileName(const QString& sTyped);
// Why a typed name cannot be added, or none: a name that is no plain file name, or that a file
// in the folder already has.
std::optional<Notice> CheckNewLanguageFile(const QString& sFolder, const QString& sName);
// Add language: nothing for an empty text; else the file is created as a copy of ENGLISH.LNG,
// never over an existing file and never half written. The refusal or failure, or none.
std::optional<Notice> AddLanguage(const QString& sFolder, const QString& sTyped);

// Edit text: before Windows Vista the file opens in the text editor; from Vista on ENGLISH.LNG
// and SWEDISH.LNG are refused. The message to show, or none (also for no selection).
std::optional<Notice> EditLanguage(const QString& sFolder, const QString& sSelected);

} // namespace ov::DlgLanguage
