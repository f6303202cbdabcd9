// The print dialog's picture for the documentation, as it stands without a printer for a saved
// project:  print_file_list_shot <docs folder>   (under Xvfb for the real fonts).
#include "editor/project/ProjectStateData.h"
#include "editor/ui/contents/PrintFileList.h"
#include "testsupport/ShotSupport.h"

int main(int argc, char** argv)
{
    const auto docs = shots::docsFolder(argc, argv);
    if (!docs) return 2;
    const shots::TempPrefix prefix("ov-print-shot");
    QApplication app(argc, argv);
    shots::startEditor();
    ov::stateData().sProjectFilePath = QStringLiteral("C:\\Projects\\Hello\\Hello.ovp");
    // The picture shows the dialog as it is without a printer, whatever this machine has.
    const QString pdf = ov::PrintLayout::PdfFilePath();
    ov::ui::PrintTargetSeam::setHandler([pdf] { return ov::ui::PrintTarget{QStringLiteral("PDF"), pdf, pdf}; });

    ov::ui::PrintFileList dialog;
    return shots::save(dialog, *docs / "print-file-list.png") ? 0 : 1;
}
