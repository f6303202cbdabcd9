#pragma once
// The boxes hold only characters the Windows-1252 file can carry: anything else typed or
// pasted is dropped as it arrives.

class QLineEdit;
class QPlainTextEdit;
class QString;

namespace chooserpad {

// True when every character has a byte in Windows-1252.
bool isAnsiText(const QString& text);

void keepAnsiOnly(QLineEdit* box);
void keepAnsiOnly(QPlainTextEdit* box);

} // namespace chooserpad
