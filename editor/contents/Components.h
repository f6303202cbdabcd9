#pragma once
// The nine file components: the rule of a component's line on the components tab, the fields
// its more-options dialogs edit, and the component number of the selected rows.

#include <QString>
#include <QtGlobal>

namespace ov {
struct FileListView;
}

namespace ov::Components {

inline constexpr int Count = 9;
// Lengths of the components tab's boxes and of the dialogs' texts.
inline constexpr int NameLength = 40;
inline constexpr int DirLength = 128;
inline constexpr int TextLength = 250;
inline constexpr int RefFileLength = 128;
inline constexpr int InfoBoxTitleLength = 128;
inline constexpr int InfoBoxTextLength = 300;

// The click of cComp(n): the line's boxes, label and button follow the check box, then the
// component column, then the project counts as changed.
void ComponentCheckBoxClicked(int n);

// The label of the more-options dialog: the name, "   (# ", n, ")".
QString ComponentLabel(const QString& name, int n);

// The eight fields of component n that are not on the tab, as the dialogs hold them.
struct MoreData {
    QString text;
    qint16 isDefault = 1;
    qint16 canChangeDir = 0;
    qint16 mustAlwaysBeInstalled = 0;
    qint16 advOnlyUpdate = 0;
    QString advUpdateRefFile;
    QString advUpdateInfoBoxTitle;
    QString advUpdateInfoBoxText;
};
MoreData moreDataOf(int n);
// Back into the arrays of component n; a component always installed is selected as default.
void storeMoreData(int n, MoreData data);

// The check of the new component number when its box loses the focus: "" unless the text is a
// whole number from 1 to 9 of a component in use, else that number in digits.
QString CheckComponentNumber(const QString& typed);
// The current row may get a component number: the list has rows and the focused row is a file.
bool CanChangeComponentNumber(const FileListView& list);
// OK of the component number: the number ("0" is none) into the component column of every selected row.
void SetComponentNumber(FileListView& list, const QString& number);

} // namespace ov::Components
