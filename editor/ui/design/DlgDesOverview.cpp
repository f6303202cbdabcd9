/*
 * Fills a tree with one line per entry from ov::DlgDesOverview::Rows, once, while the dialog is
 * built. The list is a snapshot of that moment: a later change of the design shows only in a new
 * dialog.
 */
#include "editor/ui/design/DlgDesOverview.h"

#include "ui_DlgDesOverview.h"

#include "editor/builder/DesignGeometry.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/ProjectDesignData.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesOverview::DlgDesOverview(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::DlgDesOverview>())
{
    m_ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    m_ui->ListViewOverview->setHeaderLabels(
        {QStringLiteral("Object"), QStringLiteral("Filename"), QStringLiteral("Size (bytes)")});
    m_ui->ListViewOverview->setColumnWidth(0, 130);
    m_ui->ListViewOverview->setColumnWidth(1, 340);
    fill();
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &DlgDesOverview::accept);
}

DlgDesOverview::~DlgDesOverview() = default;

void DlgDesOverview::fill()
{
    m_ui->ListViewOverview->clear();
    const auto rows = ov::DlgDesOverview::Rows(designData(), ov::MainForm::GetPathToRTFboxFolder());
    for (const auto& r : rows) {
        // Built with the tree as parent, the item is added to it and deleted by it.
        auto* item = new QTreeWidgetItem(m_ui->ListViewOverview, {r.object, r.filename, r.size});
        // Column 2 is the size, right-aligned so that the digits line up.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void DlgDesOverview::reject() { QDialog::reject(); }

} // namespace ov::ui
