// Modal windows through the seam: a handler acts on the shown dialog by object names; without
// one the dialog runs its own modal loop.
#include "editor/ui/project/DialogSeam.h"
#include "editor/ui/project/SelectDir.h"
#include "editor/ui/project/XInputBox.h"

#include "QStringPrinter.h"
#include "testsupport/UiTestApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace seam = ov::ui::DialogSeam;

// A small dialog as the editor's dialogs are made: a field, OK and Cancel.
class NameDialog : public QDialog {
public:
    NameDialog()
    {
        // Handlers recognise the dialog and find its field and buttons by these object names.
        setObjectName(QStringLiteral("DlgName"));
        auto* layout = new QVBoxLayout(this);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("tName"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        layout->addWidget(field);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
    // The field keeps its text after the dialog is closed, so this also works once showModal has
    // returned, after Cancel as well as OK.
    QString name() const { return findChild<QLineEdit*>(QStringLiteral("tName"))->text(); }
};

// Installs a modal handler for one test and restores the one before.
class ModalHandlerScope {
public:
    // Setting a handler hands back the one it replaces, which is kept for the destructor. Nested
    // scopes therefore unwind in reverse order.
    explicit ModalHandlerScope(seam::ModalHandler handler) : m_previous(seam::setModalHandler(std::move(handler))) {}
    ~ModalHandlerScope() { seam::setModalHandler(m_previous); }
    // A copy would put the earlier handler back a second time, possibly over one installed since.
    ModalHandlerScope(const ModalHandlerScope&) = delete;
    ModalHandlerScope& operator=(const ModalHandlerScope&) = delete;

private:
    seam::ModalHandler m_previous;
};

// The name must belong to an existing button, since the lookup is not checked. The click runs the
// connected accept or reject before it returns.
void click(QDialog& dialog, const char* button) { dialog.findChild<QPushButton*>(QLatin1String(button))->click(); }

TEST(ModalSeam, HandlerActsOnTheShownDialogAndItsResultComesBack)
{
    uitest::app();
    const struct {
        const char* name;
        std::function<void(QDialog&)> act;
        // What showModal must return. A handler that leaves the dialog open yields Rejected, and
        // done(7) shows that values other than Accepted and Rejected pass through unchanged.
        int result;
        QString typed;
    } cases[] = {
        {"typed and OK",
         [](QDialog& d) {
             d.findChild<QLineEdit*>(QStringLiteral("tName"))->setText(QStringLiteral("Anna"));
             click(d, "cmdOK");
         },
         QDialog::Accepted, QStringLiteral("Anna")},
        {"typed and Cancel",
         [](QDialog& d) {
             d.findChild<QLineEdit*>(QStringLiteral("tName"))->setText(QStringLiteral("Bo"));
             click(d, "cmdCancel");
         },
         QDialog::Rejected, QStringLiteral("Bo")},
        {"left open: rejected", [](QDialog&) {}, QDialog::Rejected, QString()},
        {"a custom result", [](QDialog& d) { d.done(7); }, 7, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NameDialog dialog;
        dialog.setResult(QDialog::Accepted); // a result left from before must not leak through
        bool wasShownAndModal = false;
        // Declared after the dialog and the flag it refers to, so the handler is removed before
        // they are destroyed.
        ModalHandlerScope scope([&](QDialog& d) {
            EXPECT_EQ(&d, &dialog);
            // Visibility and modality hold just while the handler runs, so they are noted here and
            // checked after the return.
            wasShownAndModal = d.isVisible() && QApplication::activeModalWidget() == &d;
            c.act(d);
        });
        EXPECT_EQ(seam::showModal(dialog), c.result);
        EXPECT_TRUE(wasShownAndModal);
        EXPECT_FALSE(dialog.isVisible());
        // The seam has to undo the modality it set up for the handler, or the closed dialog would
        // still block other windows.
        EXPECT_FALSE(dialog.isModal() || QApplication::activeModalWidget() == &dialog);
        EXPECT_EQ(dialog.name(), c.typed);
    }
}

TEST(ModalSeam, WithoutHandlerTheDialogRunsItsOwnLoop)
{
    uitest::app();
    // The returned handler is the one in force before. It must be empty, which also shows that
    // earlier tests put theirs back.
    ASSERT_FALSE(seam::setModalHandler({}));
    NameDialog dialog;
    // Queued now but run by the dialog's own event loop, since showModal does not return until the
    // dialog is closed.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() != &dialog) {
            ADD_FAILURE() << "the dialog is not the modal window";
            // Closes the dialog after the failure is noted; otherwise its loop would keep running
            // and the test would hang.
            dialog.reject();
            return;
        }
        dialog.findChild<QLineEdit*>(QStringLiteral("tName"))->setText(QStringLiteral("Cai"));
        click(dialog, "cmdOK");
    });
    EXPECT_EQ(seam::showModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), QStringLiteral("Cai"));
}

TEST(ModalSeam, NestedDialogReachesTheSameHandler)
{
    uitest::app();
    QStringList seen;
    int innerResult = -1;
    ModalHandlerScope scope([&](QDialog& d) {
        seen.append(d.objectName());
        if (d.objectName() == QStringLiteral("Outer")) {
            NameDialog inner;
            // Calls this same handler again from within itself. The inner dialog takes the else
            // branch and is finished before the outer one is accepted.
            innerResult = seam::showModal(inner);
            d.accept();
        } else {
            d.findChild<QLineEdit*>(QStringLiteral("tName"))->setText(QStringLiteral("inner"));
            click(d, "cmdOK");
        }
    });
    QDialog outer;
    outer.setObjectName(QStringLiteral("Outer"));
    EXPECT_EQ(seam::showModal(outer), QDialog::Accepted);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    // The outer name comes first because it is noted before the inner dialog is opened.
    EXPECT_EQ(seen, QStringList({QStringLiteral("Outer"), QStringLiteral("DlgName")}));
}

// The input box and the folder picker show their windows through the same seam.
TEST(ModalSeam, InputBoxAndFolderPickerGoThroughIt)
{
    uitest::app();
    QStringList seen;
    ModalHandlerScope scope([&](QDialog& d) {
        seen.append(d.objectName());
        if (auto* box = qobject_cast<ov::ui::XInputBox*>(&d)) {
            // Longer than the limit of 5 passed to inputBox below, so "Typed text" comes back as
            // "Typed".
            box->tInputData->setText(QStringLiteral("Typed text"));
            box->cmdOK->click();
        } else if (auto* picker = qobject_cast<ov::ui::SelectDir*>(&d)) {
            picker->CmdCancel->click();
        }
    });
    bool ok = false;
    EXPECT_EQ(ov::ui::inputBox(nullptr, QStringLiteral("Caption"), QStringLiteral("&Name:"), QString(), 5, &ok),
              QStringLiteral("Typed"));
    EXPECT_TRUE(ok);
    // A cancelled picker gives an empty path, not the start folder it was opened with.
    EXPECT_EQ(ov::ui::pickFolder(nullptr, QStringLiteral("Pick"), QStringLiteral("C:\\")), QString());
    EXPECT_EQ(seen, QStringList({QStringLiteral("XInputBox"), QStringLiteral("SelectDir")}));
}

} // namespace
