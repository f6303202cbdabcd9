/*
 * Checks what the editor's commands tell the views and whether they mark the project as changed. A
 * recorder connects to the one ModelChanges object and collects the parts in the order they are
 * signalled, while the dirty flag is read from the shared project state. Commands run directly on
 * that global state, so each case has to set up rows, selection and flag before it starts
 * recording. The last tests cover batching: many rows in one command, and nested holds.
 */
#include "editor/project/ModelChanges.h"
#include "editor/contents/AddCommands.h"
#include "editor/contents/Components.h"
#include "editor/contents/FileListPopup.h"
#include "editor/contents/FileListRefresh.h"
#include "editor/contents/FilelistClipBoard.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectCommands.h"
#include "editor/project/ProjectStateData.h"
#include "tests/ContentsFixture.h"

#include <functional>
#include <vector>

namespace {

using contentstest::ContentsTest;
using ov::ModelPart;

// What the views were told while a command ran.
class Announcements {
public:
    // Starts recording at construction, so create it after any setup whose signals should not
    // count. The connection has no receiver object, so Qt calls the lambda directly during the
    // emit and parts is filled when the command returns.
    Announcements()
    {
        m_connection = QObject::connect(&ov::ModelChanges::instance(), &ov::ModelChanges::changed,
                                        [this](ModelPart part) { parts.push_back(part); });
    }
    // Without a receiver object Qt would not drop the connection by itself, and the next signal
    // would call a lambda whose recorder is gone.
    ~Announcements() { QObject::disconnect(m_connection); }
    // The lambda holds this, so a copy would not receive signals itself, yet its destructor would
    // cut the connection of the first one.
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    std::vector<ModelPart> parts;

private:
    QMetaObject::Connection m_connection;
};

class ModelChangesTest : public ContentsTest {};

TEST_F(ModelChangesTest, EachCommandAnnouncesItsPartAndMarksTheProjectAsBefore)
{
    const QString savedPath = folder("P") + QStringLiteral("\\Saved.ovp");
    ov::stateData().sProjectFilePath = savedPath;
    // The project must be on disk before the table runs, because the load case reads it back from
    // savedPath.
    ASSERT_TRUE(ov::LoadSaveProjects::WriteProjectFile());

    struct Case {
        const char* name;
        std::function<void()> command;
        std::vector<ModelPart> told;
        bool marked;
    };
    // Sets both the row's own mark and the list's current row. It indexes row 0, so it may run
    // only after the loop has put a row in the list.
    const auto selectFirst = [] {
        list().rows[0].selected = true;
        list().selectedRow = 0;
    };
    // Some commands capture by reference; that holds because they run inside this function. The
    // expected parts are compared with their order and count, so a part told twice fails the case.
    const std::vector<Case> cases = {
        {"add a folder row",
         [] { ov::AddCommands::AddEmptyFolder(QStringLiteral("%DESTDIR\\Empty")); },
         {ModelPart::FileList},
         true},
        {"a refused folder changes nothing", [] { ov::AddCommands::AddEmptyFolder(QStringLiteral("a;b")); }, {}, false},
        {"delete the selected rows",
         [&] {
             selectFirst();
             ov::FileListPopup::DeleteSelected(list());
         },
         {ModelPart::FileList},
         true},
        {"paste rows",
         [] {
             ov::FilelistClipBoard::PasteRows(list(),
                                              ov::FilelistClipBoard::Tag() + QStringLiteral("\tpasted.txt\t%DESTDIR"));
         },
         {ModelPart::FileList},
         true},
        {"refresh without the dirty flag", [] { ov::MainForm::UpdateFileList(false); }, {ModelPart::FileList}, false},
        {"the component number of the rows",
         [&] {
             selectFirst();
             ov::Components::SetComponentNumber(list(), QStringLiteral("1"));
         },
         {ModelPart::FileList},
         true},
        {"tick a component (its column shows)",
         [] {
             // The tick is stored first, as the call is given only the component's index and not
             // its new state.
             ov::mainForm().cComp[2] = 1;
             ov::Components::ComponentCheckBoxClicked(2);
         },
         {ModelPart::Components, ModelPart::FileList},
         true},
        {"reset", [] { ov::MainForm::ResetProjectToDefaults(); }, {ModelPart::All}, false},
        {"load a project", [&] { ov::MainForm::LoadProjectFile(savedPath); }, {ModelPart::All}, false},
        {"a refused project changes nothing",
         [&] { ov::MainForm::LoadProjectFile(folder("P") + QStringLiteral("\\Missing.ovp")); },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the rows directly gives each command the same one-row list. The other project
        // state, such as the component ticks, carries over from case to case.
        rows() = {row(QStringLiteral("a.txt"), QStringLiteral("%DESTDIR"))};
        list().selectedRow = -1;
        ov::stateData().bProjectChanged = false;
        // Created after the setup and destroyed at the end of each pass, so it hears this command
        // alone.
        Announcements told;
        c.command();
        EXPECT_EQ(told.parts, c.told);
        EXPECT_EQ(ov::stateData().bProjectChanged, c.marked);
    }
}

// A command of many rows has the views read the list once, not once a row.
TEST_F(ModelChangesTest, AFolderOfManyFilesIsAnnouncedOnce)
{
    const QString source = folder("Many");
    for (int i = 0; i < 50; ++i)
        file("Many/f" + std::to_string(i) + ".txt");
    Announcements told;
    ov::AddCommands::AddAllFilesInFolder(source, QStringLiteral("%DESTDIR"), QString());
    EXPECT_EQ(rows().size(), 50);
    // Comparing the whole vector proves a single signal: 50 added rows must give one entry, not
    // 50.
    EXPECT_EQ(told.parts, std::vector<ModelPart>{ModelPart::FileList});
    EXPECT_TRUE(ov::stateData().bProjectChanged);
}

// While a hold lasts the flag follows at once; the views are told each part once at its end.
TEST_F(ModelChangesTest, AHoldTellsEachPartOnceWhenItEnds)
{
    // Lives outside the block so that it is still connected when the outer hold ends and the
    // signals go out.
    Announcements told;
    {
        const ov::ModelChanges::Hold outer;
        {
            const ov::ModelChanges::Hold inner;
            ov::announceChange(ModelPart::FileList, ov::MarksProject::No);
            ov::announceChange(ModelPart::Components, ov::MarksProject::Yes);
        }
        // FileList is announced a second time here, after the inner hold has ended. Nothing may
        // have been told yet, because the outer hold still lasts, and MarksProject::No must leave
        // the flag that Components set.
        ov::announceChange(ModelPart::FileList, ov::MarksProject::No);
        EXPECT_TRUE(told.parts.empty());
        EXPECT_TRUE(ov::stateData().bProjectChanged);
    }
    // Three announcements come out as two parts: the repeated FileList is merged into the first.
    EXPECT_EQ(told.parts, (std::vector<ModelPart>{ModelPart::FileList, ModelPart::Components}));
}

} // namespace
