// Pictures of the components tab and of the dialogs of components, sorting and comments, each
// with a small example:  components_shot <docs folder>   (under Xvfb for the real fonts).
#include "editor/contents/Components.h"
#include "editor/project/MainFormState.h"
#include "editor/ui/contents/ComponentsPage.h"
#include "editor/ui/contents/DlgChCompNr.h"
#include "editor/ui/contents/DlgComments.h"
#include "editor/ui/contents/DlgCompMoreData.h"
#include "editor/ui/contents/DlgCompMoreDataAdv.h"
#include "editor/ui/contents/DlgSortList.h"
#include "testsupport/ShotSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

using shots::save;

namespace {

// Puts components 1 to 3 into the main form's state, so that the tab has ticked rows with names
// and folders to show.
void exampleComponents()
{
    const struct {
        int n;
        const char* name;
        const char* folder;
    } components[] = {{1, "Program", "%DESTDIR"}, {2, "Samples", "%DESTDIR\\Samples"}, {3, "Help", "%DESTDIR\\Help"}};
    ov::MainFormState& m = ov::mainForm();
    for (const auto& c : components) {
        // The component number is itself the index: "Samples" goes into element 2.
        const auto i = static_cast<std::size_t>(c.n);
        m.cComp[i] = 1;
        m.tCompName[i] = QString::fromUtf8(c.name);
        m.tCompDir[i] = QString::fromUtf8(c.folder);
        // Stands in for the click on the box, once the tick, name and folder are stored.
        ov::Components::ComponentCheckBoxClicked(c.n);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Without a folder no picture is made and the exit code is 2; a picture that could not be
    // saved gives 1 at the end.
    const auto docs = shots::docsFolder(argc, argv);
    if (!docs) return 2;
    // Declared before the application, so it is destroyed after the application and all the
    // windows below.
    const shots::TempPrefix prefix("ov-components-shots");
    QApplication app(argc, argv);
    shots::startEditor();
    // Has to run before readModel below, which brings the stored components into the page.
    exampleComponents();

    bool ok = true;
    ov::ui::ComponentsPage page;
    page.readModel();
    page.resize(976, 440);
    // save stands to the left of ok, so one failed picture does not keep the later ones from being
    // made, while the failure stays in ok.
    ok = save(page, *docs / "components-tab.png") && ok;

    ov::ui::DlgCompMoreData more;
    // Number 2 fits the "Samples" component stored above; the dialog's other fields are filled by
    // hand.
    more.sComponent->setText(ov::Components::ComponentLabel(QStringLiteral("Samples"), 2));
    more.setCompText(QStringLiteral("Example projects that show\r\nhow the program is used."));
    more.cCompDefault->setChecked(true);
    more.cCanChangeDestDir->setChecked(true);
    ok = save(more, *docs / "component-options.png") && ok;

    ov::ui::DlgCompMoreDataAdv adv;
    adv.cOnlyUpdate->setChecked(true);
    adv.tUpdateReferenceFile->setText(QStringLiteral("%DESTDIR\\Hello.exe"));
    adv.tUpdateInfoBoxTitle->setText(QStringLiteral("Samples"));
    adv.tUpdateInfoBoxText->setText(QStringLiteral("Install the program before its samples."));
    ok = save(adv, *docs / "component-advanced-options.png") && ok;

    ov::ui::DlgChCompNr number;
    number.tInputData->setText(QStringLiteral("2"));
    ok = save(number, *docs / "component-number.png") && ok;

    ov::ui::DlgSortList sort;
    sort.oExtension->setChecked(true);
    ok = save(sort, *docs / "sort-file-list.png") && ok;

    ov::ui::DlgComments comment;
    comment.tComment->setText(QStringLiteral("Shown at the end of the installation"));
    ok = save(comment, *docs / "file-comment.png") && ok;
    return ok ? 0 : 1;
}
