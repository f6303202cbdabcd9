#pragma once
// The print dialog of the file list: names the printer and prints the whole list on it. Without
// a printer it names "PDF" and the file the list is written to instead.

#include "editor/contents/PrintLayout.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class PrintFileList;
}

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QWidget;

namespace ov::ui {

// Where the list is printed.
struct PrintTarget {
    QString deviceName; // shown in sDeviceName
    QString port;       // shown in sPort
    QString pdfFile;    // Windows path of the PDF written in place of a printer; "" prints on deviceName
};

// The system's default printer; without one "PDF" and the file beside the project. Nothing when
// neither can be read.
std::optional<PrintTarget> DefaultPrintTarget();

namespace PrintTargetSeam { // tests print to a PDF of their own here
using Handler = std::function<std::optional<PrintTarget>()>;
Handler setHandler(Handler handler); // returns the one before; empty = DefaultPrintTarget
std::optional<PrintTarget> target();
} // namespace PrintTargetSeam

// Paints the pages on a printer that is set up, positions in millimetres from its printable
// area. False when the printer refuses.
bool PaintPages(QPrinter& printer, const std::vector<PrintLayout::Page>& pages);
// Prints the pages on the target. A PDF is written under a temporary name beside the file and
// renamed into place, so a failure leaves no half file.
bool PrintPages(const PrintTarget& target, const std::vector<PrintLayout::Page>& pages);

class PrintFileList final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintFileList)
public:
    explicit PrintFileList(QWidget* parent = nullptr);
    ~PrintFileList() override;

    // Prints the whole list on the target; false on any failure.
    bool PrintList();

    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* sDeviceName;
    QLabel* Label2;
    QLabel* sPort;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

private:
    void cmdPrint_Click();

    std::unique_ptr<::Ui::PrintFileList> m_ui;
    std::optional<PrintTarget> m_target;
};

// Command 110: the dialog, modal over the owner.
void OpenPrintFileListDialogBox(QWidget* owner);

} // namespace ov::ui
