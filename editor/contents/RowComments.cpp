/*
 * Reads and writes one cell, the comment of the selected row, and announces a file-list change
 * after each write. SetCurrentComment does not test for ":::", so CommentProblem has to be asked
 * first.
 */
#include "editor/contents/RowComments.h"

#include "editor/project/FileListView.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectFileFormat.h"

namespace ov::RowComments {

namespace {

// selectedRow may be negative or past the end; both count as no current row.
bool hasCurrentRow(const FileListView& list) { return list.selectedRow >= 0 && list.selectedRow < list.rows.size(); }

} // namespace

QString CommentProblem(const QString& sComment)
{
    if (sComment.contains(QStringLiteral(":::"))) return QStringLiteral("A comment can not contain ':::'!");
    return QString();
}

QString CurrentComment(const FileListView& list)
{
    if (!hasCurrentRow(list)) return QString();
    return ProjectFileFormat::trimBlanks(list.rows[list.selectedRow].at(FileColumn::Comment));
}

void SetCurrentComment(FileListView& list, const QString& sComment)
{
    if (!hasCurrentRow(list)) return;
    // Trimming comes before the cut, so surrounding blanks use up none of the 190 characters. A
    // blank that the cut leaves at the end goes when CurrentComment trims again.
    list.rows[list.selectedRow].at(FileColumn::Comment) =
        ProjectFileFormat::trimBlanks(sComment).left(MaxCommentLength);
    announceChange(ModelPart::FileList, MarksProject::No); // the dialog's OK has marked the project
}

} // namespace ov::RowComments
