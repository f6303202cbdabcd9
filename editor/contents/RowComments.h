#pragma once
// The comment of a file-list row (column 16), as the comment dialog edits it. The project file
// stores it as "<row>:::<text>" read back with at most 199 characters, so a comment holds no
// ":::" and at most MaxCommentLength characters.

#include <QString>

namespace ov {
struct FileListView;
}

namespace ov::RowComments {

inline constexpr int MaxCommentLength = 190;

// The message that refuses a comment, or "" when it can be stored.
QString CommentProblem(const QString& sComment);
// The current row's comment without surrounding blanks; "" without a current row.
QString CurrentComment(const FileListView& list);
// The trimmed text becomes the current row's comment.
void SetCurrentComment(FileListView& list, const QString& sComment);

} // namespace ov::RowComments
