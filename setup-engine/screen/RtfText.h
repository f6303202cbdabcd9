#pragma once
// The one RTF reader and writer, for the rich text boxes (the editor's licence preview and RTF box,
// the setup screen's RTF box). A subset: the ANSI code page 1252 (\'hh) and \uN with \ucN; font and colour
// tables; \plain \f \fs \b \i \ul \ulnone \strike \cf; \par \pard \line \tab \ql \qc \qr \qj
// \li \ri \fi \sb \sa (twips); the special characters; a field's result; \cell and \row as tab
// and paragraph end. Ignorable (\*) and non-text destinations are skipped, unknown words are
// ignored and their text kept; pictures, objects and styles are not shown. Groups are kept on an
// explicit stack, so no input nests the reader's own calls.

#include <QByteArray>
#include <QTextDocument>

namespace ovscreen::RtfText {

// True when the bytes start as RTF ("{\rtf", after blanks); the document then holds what they
// say, as far as they go. For other bytes the document is left alone and the result is false.
bool isRtf(const QByteArray& bytes);
bool read(const QByteArray& rtf, QTextDocument& document);

// The document as RTF of the same subset; read() gives it back.
QByteArray write(const QTextDocument& document);

} // namespace ovscreen::RtfText
