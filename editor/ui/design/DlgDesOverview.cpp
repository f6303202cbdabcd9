#include "editor/ui/design/DlgDesOverview.h"

#include "ui_DlgDesOverview.h"

#include "editor/builder/DesignGeometry.h"
#include "editor/design/DesignObjectRules.h"
#include "editor/project/ProjectData.h"
#include "editor/ui/project/EditorFontHandling.h"

namespace ov::ui {

DlgDesOverview::DlgDesOverview(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::DlgDesOverview>())
{
    ui->setupUi(this);
    EditorFontHandling::ApplyEditorFont(*this);
    ui->ListViewOverview->setHeaderLabels(
        {QStringLiteral("Object"), QStringLiteral("Filename"), QStringLiteral("Size (bytes)")});
    ui->ListViewOverview->setColumnWidth(0, 130);
    ui->ListViewOverview->setColumnWidth(1, 340);
    fill();
    connect(ui->cmdOK, &QPushButton::clicked, this, &DlgDesOverview::accept);
}

DlgDesOverview::~DlgDesOverview() = default;

void DlgDesOverview::fill()
{
    ui->ListViewOverview->clear();
    const auto rows = ov::DlgDesOverview::Rows(projectData(), ov::MainForm::GetPathToRTFboxFolder());
    for (const auto& r : rows) {
        auto* item = new QTreeWidgetItem(ui->ListViewOverview, {r.object, r.filename, r.size});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void DlgDesOverview::reject() { QDialog::reject(); }

} // namespace ov::ui
