/*
 * Shows the start page and turns a click on a link or a recent project into a command number that
 * the caller reads once the dialog has closed. The constructor sends the mouse events of the list,
 * the frame, the four links and the window itself through eventFilter(). From there a move
 * recolours links or selects a row, and a release ends in choose(), which stores iUserCommand and
 * closes the dialog. iExtraInfo carries the clicked row from the mouse release to the popup menu's
 * handlers, so it has to be set before the menu opens.
 */
#include "editor/ui/project/StartWindow.h"

#include "ui_StartWindow.h"

#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectCommands.h"
#include "editor/ui/project/EditorFontHandling.h"
#include "editor/ui/project/FormParts.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

namespace ov::ui {

namespace {

// Red sits in the lowest byte: NormalLinkColor, 65536 * 128, gives red 0, green 0, blue 128.
QColor windowsColour(qint32 colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

} // namespace

StartWindow::StartWindow(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::StartWindow>())
{
    m_ui->setupUi(this);
    m_ui->PictureNewProject->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    m_ui->PictureOpenProject->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16, 16));

    m_popup = new QMenu(this);
    m_open = m_popup->addAction(QStringLiteral("&Open Project"));
    m_open->setObjectName(QStringLiteral("mpOpenProject"));
    m_remove = m_popup->addAction(QStringLiteral("&Remove Project"));
    m_remove->setObjectName(QStringLiteral("mpRemoveProject"));
    connect(m_open, &QAction::triggered, this, &StartWindow::mpOpenProject_Click);
    connect(m_remove, &QAction::triggered, this, &StartWindow::mpRemoveProject_Click);
    // Ends with Accepted exactly as choose() does, so the result code cannot tell Close from a
    // choice; iUserCommand, left untouched here, can.
    connect(m_ui->CmdClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // Mouse moves reach the links, the window and the "Project" frame without a button held.
    setMouseTracking(true);
    m_ui->FrameProject->setMouseTracking(true);
    m_ui->ListRecentProjects->setMouseTracking(true);
    // An item view gets its mouse events on its viewport, so the filter sits there and y arrives
    // in viewport pixels.
    m_ui->ListRecentProjects->viewport()->installEventFilter(this);
    m_ui->FrameProject->installEventFilter(this);
    installEventFilter(this);
    for (QLabel* link : links()) {
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }

    EditorFontHandling::ApplyEditorFont(*this);
    iUserCommand = 0;
    iExtraInfo = 0;
    ResetLinkColors();
    FillRecentProjects();
    UpdateRemoveProjectItem();
}

StartWindow::~StartWindow() = default;

QList<QLabel*> StartWindow::links() const
{
    // The order matters: eventFilter() uses a link's position here as the index into its command
    // table.
    return {m_ui->NewProject, m_ui->OpenProject, m_ui->DocUsersGuide, m_ui->DocHelpContents};
}

void StartWindow::paintLink(QLabel* link, qint32 colour)
{
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, windowsColour(colour));
    link->setPalette(palette);
}

void StartWindow::ResetLinkColors()
{
    for (QLabel* link : links())
        paintLink(link, NormalLinkColor);
}

void StartWindow::FillRecentProjects()
{
    QListWidget* list = m_ui->ListRecentProjects;
    list->clear();
    const auto& recent = editorSettings().aRecentFiles;
    // Either marker in the first slot means no recent projects; the list has already been cleared,
    // so it stays empty.
    if (recent[0] == QStringLiteral("(empty)") || recent[0] == QStringLiteral("(tom)")) return;
    // Four rows, each a quarter of the list.
    const int rowHeight = qMax(1, (list->height() - 2 * list->frameWidth()) / 4);
    for (std::size_t i = 0; i < 4; ++i) {
        const QString name = ov::MainForm::FileNameOf(recent[i]);
        // A skipped slot adds no row, so the list may hold fewer than four; rowAt() therefore
        // checks against count().
        if (name.size() <= 2) continue;
        auto* item = new QListWidgetItem(name, list);
        item->setSizeHint(QSize(list->width() - 2 * list->frameWidth(), rowHeight));
    }
}

// Looks at the rows, not at the settings, so it has to run after a fill that may change their
// number.
void StartWindow::UpdateRemoveProjectItem() { m_remove->setVisible(m_ui->ListRecentProjects->count() > 0); }

int StartWindow::rowAt(int y) const
{
    // In twips, as whole numbers; the quarter is an integer quotient too.
    const int quarter = (m_ui->ListRecentProjects->height() * 15) / 4;
    // Without the y test a small negative y would hit row 0, since integer division rounds towards
    // zero.
    if (quarter <= 0 || y < 0) return -1;
    // With a height of 101 pixels the quarter is 1515 / 4 = 378, so y = 25 gives 375 / 378 = row 0
    // and y = 26 gives 390 / 378 = row 1.
    const int row = (y * 15) / quarter;
    return row < m_ui->ListRecentProjects->count() ? row : -1;
}

void StartWindow::ListRecentProjects_MouseMove(int y)
{
    const int row = rowAt(y);
    if (row >= 0) m_ui->ListRecentProjects->setCurrentRow(row);
}

void StartWindow::ListRecentProjects_MouseUp(Qt::MouseButton button, int y)
{
    const int row = rowAt(y);
    if (row < 0) return;
    m_ui->ListRecentProjects->setCurrentRow(row);
    // Stored before either branch, because choose() closes the window and the menu's handlers read
    // the number later.
    iExtraInfo = static_cast<qint16>(row + 1);
    if (button == Qt::LeftButton) {
        choose(103);
    } else if (button == Qt::RightButton) {
        // Opening the menu is not a choice yet: if it is dismissed, the command must read 0.
        iUserCommand = 0;
        const QRect rect = m_ui->ListRecentProjects->visualItemRect(m_ui->ListRecentProjects->item(row));
        m_popup->popup(m_ui->ListRecentProjects->viewport()->mapToGlobal(QPoint(rect.left(), y)));
    }
}

void StartWindow::mpOpenProject_Click()
{
    // iExtraInfo is 0 until a row has been clicked, and then nothing is opened.
    if (iExtraInfo >= 1 && iExtraInfo <= 4) choose(103);
}

// Leaves the window open; the list is refilled from the settings, and the menu item disappears
// once the last row has gone.
void StartWindow::mpRemoveProject_Click()
{
    if (iExtraInfo < 1 || iExtraInfo > 4) return;
    RecentLists::removeFile(iExtraInfo);
    FillRecentProjects();
    UpdateRemoveProjectItem();
}

void StartWindow::choose(qint16 command)
{
    iUserCommand = command;
    done(QDialog::Accepted);
}

bool StartWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const int y = qRound(mouse->position().y());
    if (watched == m_ui->ListRecentProjects->viewport()) {
        if (type == QEvent::MouseMove)
            ListRecentProjects_MouseMove(y);
        else
            ListRecentProjects_MouseUp(mouse->button(), y);
        // Swallows the event, so the list's own move and release handling does not run as well.
        return true;
    }
    const QList<QLabel*> all = links();
    const auto link = std::find(all.begin(), all.end(), watched);
    if (link != all.end()) {
        if (type == QEvent::MouseMove) {
            // Resetting all links first keeps at most one in the active colour when the mouse goes
            // straight from one to the next.
            ResetLinkColors();
            paintLink(*link, ActiveLinkColor);
        } else if (mouse->button() == Qt::LeftButton) {
            static constexpr qint16 commands[] = {101, 102, 401, 402};
            // The third link, DocUsersGuide, has index 2 and so yields 401.
            choose(commands[link - all.begin()]);
        }
        return true;
    }
    if (type == QEvent::MouseMove && (watched == this || watched == m_ui->FrameProject)) ResetLinkColors();
    return QDialog::eventFilter(watched, event);
}

void StartWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated) return;
    m_activated = true;
    QListWidget* list = m_ui->ListRecentProjects;
    // True below 50 pixels (49 * 15 = 735). The refill is needed because each row's height was
    // fixed from the old list height.
    if (list->height() * 15 < 750) {
        list->resize(list->width(), twips(980));
        FillRecentProjects();
    }
}

} // namespace ov::ui
