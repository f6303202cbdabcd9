#pragma once
// The file-comment table: a transfer buffer between the comment column of the file list and
// the "[FileListComments]" section of the project file. The writer fills it while it writes
// the file rows; the reader only empties it and parses stored lines. Lives for the whole run,
// on the user-interface thread.

#include <QString>
#include <QtGlobal>

namespace ov::FilelistComments {

// Room of the table; a comment offered when it is full is dropped.
inline constexpr qint16 MaxFileListComments = 1000;

// Entries in use, 0 to MaxFileListComments.
extern qint16 nFileListComments;

// Count 0 and every entry back to row 0 with an empty text.
void ClearComments();
// Appends row number and text (without leading and trailing blanks); ignored when full.
void AddComment(qint32 lItemNumber, const QString& sText);
// Row number and text of entry n (1..1000); both left as they were for any other n.
void GetComment(qint16 n, qint32& lItemNumber, QString& sText);
// "<row>:::<text>" of entry n; "" when n is outside 1..1000, the text is empty or the row
// number is 0 or less.
QString GetCommentLine(qint16 n);
// Splits "<row>:::<text>": the row number and the text (anything after a second ":::" is
// dropped). 0 and "" when the line has no ":::" or the first part is no whole number.
void ParseCommentLine(const QString& sLine, qint32& lItemNumber, QString& sText);

} // namespace ov::FilelistComments
