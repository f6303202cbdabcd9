/*
 * Maintains the settings of the numbered components and writes a component number into file rows.
 * Functions that take a number n check it with inRange before indexing the shared arrays of
 * mainForm() and componentsData(); ComponentLabel only builds text. State is changed first and
 * announced afterwards through announceChange, which also says whether the project gets marked.
 * For file rows, typed text passes CheckComponentNumber, and SetComponentNumber then stores a text
 * without checking it again.
 */
#include "editor/contents/Components.h"

#include "editor/contents/FileListRows.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ModelChanges.h"
#include "editor/project/ProjectComponentsData.h"

#include <QLocale>

#include <cmath>

namespace ov::Components {

namespace {

// n itself is the array index, so slot 0 is not reached through this test, and 0, the failure
// result of wholeNumberOf, is refused too.
bool inRange(int n) { return n >= 1 && n <= Count; }

// The text as the 16-bit conversion takes it: a number with optional blanks and sign, a
// fraction rounded half to even ("3." is 3); 0 for any other text or one out of range.
int wholeNumberOf(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return 0;
    const double rounded = std::nearbyint(value);
    // The range is tested after rounding and before the cast: 32767.4 gives 32767, but 32767.5
    // rounds to 32768 and gives 0.
    return rounded >= -32768 && rounded <= 32767 ? static_cast<int>(rounded) : 0;
}

} // namespace

void ComponentCheckBoxClicked(int n)
{
    if (!inRange(n)) return;
    MainFormState& m = mainForm();
    // Only the value 1 enables the row; it is set before the announcements so that listeners find
    // the new state.
    m.compRowEnabled[static_cast<std::size_t>(n)] = m.cComp[static_cast<std::size_t>(n)] == 1;
    ov::MainForm::ShowHideComponentColumn();
    announceChange(ModelPart::Components, MarksProject::Yes);
    announceChange(ModelPart::FileList, MarksProject::No); // the component column
}

QString ComponentLabel(const QString& name, int n)
{
    return name + QStringLiteral("   (# ") + QString::number(n) + u')';
}

MoreData moreDataOf(int n)
{
    MoreData data;
    // An out-of-range number yields the defaults of MoreData, with isDefault 1 and empty texts.
    if (!inRange(n)) return data;
    const auto i = static_cast<std::size_t>(n);
    const ProjectComponentsData& d = componentsData();
    data.text = d.aCompText[i];
    data.isDefault = d.aCompDefault[i];
    data.canChangeDir = d.aCompCanChangeDir[i];
    data.mustAlwaysBeInstalled = d.aCompMustAlwaysBeInstalled[i];
    data.advOnlyUpdate = d.aCompAdvOnlyUpdate[i];
    data.advUpdateRefFile = d.aCompAdvUpdateRefFile[i];
    data.advUpdateInfoBoxTitle = d.aCompAdvUpdateInfoBoxTitle[i];
    data.advUpdateInfoBoxText = d.aCompAdvUpdateInfoBoxText[i];
    return data;
}

void storeMoreData(int n, MoreData data)
{
    if (!inRange(n)) return;
    // data is a copy, so forcing the default here leaves the caller's values alone.
    if (data.mustAlwaysBeInstalled == 1) data.isDefault = 1;
    const auto i = static_cast<std::size_t>(n);
    ProjectComponentsData& d = componentsData();
    // Texts over the limit are cut at the end without notice; shorter ones stay whole.
    d.aCompText[i] = data.text.left(TextLength);
    d.aCompDefault[i] = data.isDefault;
    d.aCompCanChangeDir[i] = data.canChangeDir;
    d.aCompMustAlwaysBeInstalled[i] = data.mustAlwaysBeInstalled;
    d.aCompAdvOnlyUpdate[i] = data.advOnlyUpdate;
    d.aCompAdvUpdateRefFile[i] = data.advUpdateRefFile.left(RefFileLength);
    d.aCompAdvUpdateInfoBoxTitle[i] = data.advUpdateInfoBoxTitle.left(InfoBoxTitleLength);
    d.aCompAdvUpdateInfoBoxText[i] = data.advUpdateInfoBoxText.left(InfoBoxTextLength);
    // The dialog's OK has marked the project.
    announceChange(ModelPart::Components, MarksProject::No);
}

QString CheckComponentNumber(const QString& typed)
{
    const int n = wholeNumberOf(typed);
    // The range test must come first, as it guards the index. "2.5" rounds to 2 and can pass,
    // while "9.5" rounds to 10 and gives "".
    if (!inRange(n) || mainForm().cComp[static_cast<std::size_t>(n)] != 1) return QString();
    // The digit itself: " 7" or "07" would reach the row and the setup files as typed.
    return QString::number(n);
}

bool CanChangeComponentNumber(const FileListView& list)
{
    // The focused row may be negative or past the end, so it is checked before it is used as an
    // index.
    if (list.rows.isEmpty() || list.selectedRow < 0 || list.selectedRow >= list.rows.size()) return false;
    return !list.rows[list.selectedRow].at(FileColumn::SourcePath).isEmpty();
}

void SetComponentNumber(FileListView& list, const QString& number)
{
    // No component is stored as an empty cell, never as "0".
    const QString value = number == QLatin1String("0") ? QString() : number;
    for (int r : FileListRows::selectedRows(list))
        list.rows[r].at(FileColumn::Component) = value;
    // One announcement covers the whole batch of rows.
    announceChange(ModelPart::FileList, MarksProject::Yes);
}

} // namespace ov::Components
