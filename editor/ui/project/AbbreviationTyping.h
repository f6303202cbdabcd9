#pragma once
// The typing abbreviations of the folder boxes ("%PR" for "%PROGRAMFILES\" ...). The whole name
// is offered as an inline completion: the rest after what the author typed is selected, so the
// name's own letters typed next are taken instead of added ("%PROGRAMFILES" typed whole stays
// "%PROGRAMFILES"), any other character follows the whole name ("%DE\Bin" gives
// "%DESTDIR\Bin"), and Backspace takes the offer back ("%PR" stays).

#include <QString>

#include <optional>

class QLineEdit;

namespace ov::ui {

// The whole name a box's typed text is an abbreviation of, or nothing.
using Abbreviations = std::optional<QString> (*)(const QString& typed);

// Makes the box offer the names of its abbreviations while the author types.
void typeAbbreviations(QLineEdit& box, Abbreviations abbreviations);

} // namespace ov::ui
