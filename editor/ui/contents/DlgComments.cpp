/*
 * Edits a one-line comment, limited in length by the box itself and checked by CommentProblem on
 * OK. A comment that passes marks the project changed and stays in the box to be read from there.
 */
#include "editor/ui/contents/DlgComments.h"

#include "ui_DlgComments.h"

#include "editor/contents/RowComments.h"
#include "editor/contents/Say.h"
#include "editor/project/ProjectStateData.h"

namespace ov::ui {

DlgComments::DlgComments(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::DlgComments>())
{
    m_ui->setupUi(this);
    tComment = m_ui->tComment;
    cmdOK = m_ui->cmdOK;
    cmdCancel = m_ui->cmdCancel;
    tComment->setMaxLength(ov::RowComments::MaxCommentLength);
    // A fixed dialog that keeps its designed font.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Freezes the size that setupUi gave the form, so it has to come after that call.
    setFixedSize(size());
    connect(cmdOK, &QPushButton::clicked, this, &DlgComments::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DlgComments::cmdCancel_Click);
}

DlgComments::~DlgComments() = default;

void DlgComments::cmdOK_Click()
{
    const QString problem = ov::RowComments::CommentProblem(tComment->text());
    // An empty string means no objection; otherwise it is the message to show, and the return
    // comes before the project flag or OKPressed is touched.
    if (!problem.isEmpty()) {
        contents::say(problem, QStringLiteral("Comment"), contents::MbIconExclamation);
        tComment->setFocus();
        return;
    }
    stateData().bProjectChanged = true;
    OKPressed = true;
    accept();
}

void DlgComments::cmdCancel_Click()
{
    OKPressed = false;
    reject();
}

} // namespace ov::ui
