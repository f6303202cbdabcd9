// Pictures of the file information window and the shortcut dialog for the documentation:
//   file_info_shot <docs folder>   (under Xvfb for the real fonts).
#include "editor/contents/FileInformation.h"
#include "editor/project/FileListRow.h"
#include "editor/project/Text.h"
#include "editor/ui/contents/DlgFileInfo.h"
#include "editor/ui/contents/DlgIcon.h"
#include "platform/WinPath.h"
#include "testsupport/PeFixture.h"
#include "testsupport/ShotSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Builds an example program, fills both windows from it or by hand and saves a picture of each.
// Returns 2 without a docs folder, 1 if the example can't be read or a picture can't be saved, and
// 0 otherwise.
int main(int argc, char** argv)
{
    const auto docs = shots::docsFolder(argc, argv);
    if (!docs) return 2;
    // Set up before driveCRoot() is asked for a path, and alive until main returns.
    const shots::TempPrefix prefix("ov-file-info-shots");
    QApplication app(argc, argv);
    shots::startEditor();

    const fs::path program = orvane::platform::driveCRoot() / "Projects" / "Hello" / "Hello.exe";
    fs::create_directories(program.parent_path());
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // when Read opens it.
    std::ofstream(program, std::ios::binary)
        << orvane::test::pe::programWithVersion({{u"FileVersion", u"1.4.0.12"},
                                                 {u"FileDescription", u"Hello, the example program"},
                                                 {u"LegalCopyright", u"Copyright (C) 2026 Hello Software"}});
    ov::FileListRow row;
    row.text = QStringLiteral("Hello.exe");
    row.at(ov::FileColumn::Destination) = QStringLiteral("%DESTDIR");
    row.at(ov::FileColumn::Extension) = QStringLiteral("exe");
    row.at(ov::FileColumn::SourcePath) = ov::text::windowsPathOf(program);

    bool ok = true;
    {
        ov::ui::DlgFileInfo info;
        const auto facts = ov::FileInformation::Read(row);
        if (!facts) return 1;
        info.FPath = facts->sFileSrc;
        info.fill(*facts);
        info.show();
        // No event loop runs here, so pending layout and paint events are handled by hand before
        // the picture is taken.
        QApplication::processEvents();
        // As a signed copy shows it.
        info.sIsCodeSigned->setText(QStringLiteral("Yes"));
        // Set after fill(), which would otherwise overwrite it with the facts of the unsigned
        // example.
        info.sOrganization->setText(QStringLiteral("Hello Software"));
        // save() stands on the left of &&, so a picture is attempted even when an earlier one
        // failed.
        ok = shots::save(info, *docs / "file-information.png") && ok;
    }
    {
        ov::ui::DlgIcon icon;
        icon.sFilename->setText(row.text);
        icon.tDescription->setText(QStringLiteral("Hello"));
        icon.tParameters->setText(QStringLiteral("/start"));
        icon.tWorkDir->setText(QStringLiteral("%DESTDIR"));
        // Matches the dialog's state for a program, where no viewer can be chosen.
        icon.ComboDocumentReader->setEnabled(false);
        icon.cAddIcon->setChecked(true);
        icon.show();
        QApplication::processEvents();
        ok = shots::save(icon, *docs / "shortcut-dialog.png") && ok;
    }
    return ok ? 0 : 1;
}
