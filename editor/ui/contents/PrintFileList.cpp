/*
 * Prints the file list from a dialog, on the default printer or, where there is none, into a PDF
 * file. The dialog asks PrintTargetSeam::target() once when it is built and shows the answer;
 * cmdPrint_Click then has the current project laid out as pages and passed to PrintPages, which
 * chooses between device and PDF by the target's pdfFile. Both ways meet in PaintPages, which
 * turns millimetres into device pixels. A failure comes back as false to the button, which reports
 * it and leaves the dialog open.
 */
#include "editor/ui/contents/PrintFileList.h"

#include "editor/project/MainFormState.h"
#include "ui_PrintFileList.h"

#include "editor/contents/Say.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DialogBase.h"
#include "editor/ui/project/DialogSeam.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ov::ui {

namespace fs = std::filesystem;

namespace {

// The one handler shared by setHandler and target(), created empty on first use.
PrintTargetSeam::Handler& handler()
{
    static PrintTargetSeam::Handler h;
    return h;
}

// A PDF is whole when its last bytes hold the end-of-file mark; a write that ran out of room
// leaves it off.
bool pdfComplete(const QString& file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 8) return false;
    // Only the last 64 bytes are read; for a file of 50 bytes the start is held at 0.
    pdf.seek(qMax<qint64>(0, pdf.size() - 64));
    return pdf.readAll().contains("%%EOF");
}

// The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
// gives the mode 0644.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool printToPdf(const QString& windowsPath, const std::vector<PrintLayout::Page>& pages)
{
    const std::string nativeTarget = text::nativeOf(windowsPath);
    if (nativeTarget.empty()) return false;
    const fs::path target(nativeTarget);
    // The temporary file lies in the target's folder so that the rename stays within one file
    // system. For list.pdf the template is .list.pdf.XXXXXX, whose last part is replaced by a
    // unique one.
    QTemporaryFile temp(QFile::decodeName((target.parent_path() / ("." + target.filename().string())).c_str()) +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open()) return false;
    // Closing keeps the file and its name; the printer then writes to it by that name.
    temp.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temp.fileName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the printable area is the whole sheet, so positions count from the paper's
    // corner.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDocName(PrintLayout::Title(stateData().sProjectFilePath));
    if (!PaintPages(printer, pages) || !pdfComplete(temp.fileName())) return false;

    const fs::path written(QFile::encodeName(temp.fileName()).toStdString());
    std::error_code error;
    // A temporary file is created for its owner alone. It gets the mode of an ordinary new file
    // before the rename, so the target does not appear with the narrower one.
    fs::permissions(written, fs::perms(newFileMode()), error);
    if (error) return false;
    fs::rename(written, target, error);
    if (error) return false;
    // The temporary name is gone after the rename, so there is nothing left to remove. Each
    // earlier return leaves the removal on, and the destructor deletes the unfinished file.
    temp.setAutoRemove(false);
    return true;
}

} // namespace

std::optional<PrintTarget> DefaultPrintTarget()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // The empty third field is what sends PrintPages to the device instead of a PDF.
    if (!printer.isNull()) return PrintTarget{printer.printerName(), printer.location(), QString()};
    const QString pdf = PrintLayout::PdfFilePath();
    if (pdf.isEmpty()) return std::nullopt;
    return PrintTarget{QStringLiteral("PDF"), pdf, pdf};
}

namespace PrintTargetSeam {

Handler setHandler(Handler h) { return std::exchange(handler(), std::move(h)); }

std::optional<PrintTarget> target() { return handler() ? handler()() : DefaultPrintTarget(); }

} // namespace PrintTargetSeam

bool PaintPages(QPrinter& printer, const std::vector<PrintLayout::Page>& pages)
{
    using Kind = PrintLayout::PageItem::Kind;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // At 600 dots per inch this is about 23.62, so a position of 10 mm lands at pixel 236.
    const double unit = printer.resolution() / 25.4; // device pixels per millimetre
    const QPen textPen(Qt::black);
    const QPen linePen(Qt::black, 0.1 * unit);
    painter.setPen(textPen);
    // The few faces in use, each with its ascent: a text's point is its top-left corner.
    struct Face {
        int size = 0;
        bool bold = false;
        QFont font;
        double ascent = 0;
    };
    std::deque<Face> faces; // stays put as it grows
    // The font is set only when the face changes. Comparing addresses works because each size and
    // weight has one entry that does not move.
    const Face* current = nullptr;
    auto face = [&](int size, bool bold) -> const Face& {
        for (const Face& f : faces)
            if (f.size == size && f.bold == bold) return f;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(size);
        font.setBold(bold);
        font.setItalic(false);
        // Measured against the printer, so the ascent is in the same device pixels as the scaled
        // positions.
        faces.push_back({size, bold, font, QFontMetricsF(font, &printer).ascent()});
        return faces.back();
    };

    bool ok = true;
    for (std::size_t p = 0; p < pages.size() && ok; ++p) {
        // The painter's begin has already opened the first page, so a new one is asked for from
        // the second on.
        if (p > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        for (const PrintLayout::PageItem& item : pages[p]) {
            switch (item.kind) {
            case Kind::Text: {
                const Face& f = face(item.pointSize, item.bold);
                if (&f != current) {
                    painter.setFont(f.font);
                    current = &f;
                }
                // drawText takes the baseline, so the ascent is added to the top edge.
                painter.drawText(QPointF(item.x * unit, item.y * unit + f.ascent), item.text);
                break;
            }
            case Kind::Band:
                painter.fillRect(QRectF(QPointF(item.x * unit, item.y * unit), QPointF(item.x2 * unit, item.y2 * unit)),
                                 Qt::black);
                break;
            case Kind::Line:
                // The line pen is 0.1 mm wide; the text pen is put back because text is drawn with
                // the current pen.
                painter.setPen(linePen);
                painter.drawLine(QPointF(item.x * unit, item.y * unit), QPointF(item.x2 * unit, item.y2 * unit));
                painter.setPen(textPen);
                break;
            }
        }
    }
    // end() stands first so that it runs after a failed page too, and the printer's state is read
    // once the output is finished.
    return painter.end() && ok && printer.printerState() != QPrinter::Error;
}

bool PrintPages(const PrintTarget& target, const std::vector<PrintLayout::Page>& pages)
{
    if (!target.pdfFile.isEmpty()) return printToPdf(target.pdfFile, pages);
    // The printer is looked up again by name, since it may have gone after the dialog opened.
    const QPrinterInfo info = QPrinterInfo::printerInfo(target.deviceName);
    if (info.isNull()) return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(false);
    printer.setDocName(PrintLayout::Title(stateData().sProjectFilePath));
    return PaintPages(printer, pages);
}

PrintFileList::PrintFileList(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<::Ui::PrintFileList>())
{
    m_ui->setupUi(this);
    Frame1 = m_ui->Frame1;
    Label1 = m_ui->Label1;
    sDeviceName = m_ui->sDeviceName;
    Label2 = m_ui->Label2;
    sPort = m_ui->sPort;
    cmdPrint = m_ui->cmdPrint;
    cmdClose = m_ui->cmdClose;
    loadFixedDialog(*this);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    // Kept for the life of the dialog, so the list goes to the target whose name is shown.
    m_target = PrintTargetSeam::target();
    if (m_target) {
        sDeviceName->setText(m_target->deviceName);
        sPort->setText(m_target->port);
        sPort->setToolTip(m_target->port);
    } else {
        // The dialog still opens without a target; PrintList then returns false and the button
        // reports it.
        QApplication::beep();
        sDeviceName->setText(QStringLiteral("Error!"));
    }
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

PrintFileList::~PrintFileList() = default;

bool PrintFileList::PrintList()
{
    if (!m_target) return false;
    return PrintPages(*m_target, PrintLayout::PrintList(PrintLayout::currentProject()));
}

void PrintFileList::cmdPrint_Click()
{
    if (mainForm().ListViewFiles.rows.isEmpty()) {
        contents::say(QStringLiteral("There are no files in the file list!"), QStringLiteral("Information"),
                      contents::MbIconInformation);
        return;
    }
    if (!PrintList()) {
        contents::say(QStringLiteral("Can not print!"), QStringLiteral("Error"), contents::MbIconCritical);
        return;
    }
    // Reached only after a successful print; an empty list or a failure leaves the dialog open.
    accept();
}

void OpenPrintFileListDialogBox(QWidget* owner)
{
    PrintFileList dialog(owner);
    DialogSeam::showModal(dialog);
}

} // namespace ov::ui
