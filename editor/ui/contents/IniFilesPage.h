#pragma once
// The INI files tab (tab 4): the INI text in its editor and the four buttons that add a file
// header, a section, a value or a variable; and the INI file import (menu command 107).

#include "editor/ui/contents/RegistryIniPage.h"

#include <memory>

namespace Ui {
class IniFilesPage;
}

namespace ov::ui {

class CommonDialogs;

class IniFilesPage final : public RegistryIniPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IniFilesPage)
public:
    explicit IniFilesPage(QWidget* parent = nullptr);
    ~IniFilesPage() override;

    // TimerInitSyntaxEdit: the configuration file and the scheme ".ini".
    void initTextEditor() override;

    SyntaxEditor* editINIList;
    QPushButton* cmdNewINIfile;
    QPushButton* cmdAddINIsection;
    QPushButton* cmdAddINIvalue;
    QPushButton* cmdVariables2;

    void cmdNewINIfile_Click();
    void cmdAddINIsection_Click();
    void cmdAddINIvalue_Click();

private:
    std::unique_ptr<::Ui::IniFilesPage> m_ui;
};

// Menu command 107 "Imp&ort INI file...", only while tab 4 is the active tab: the open dialog
// of `dialogs`, then the file under its own header at the end of the INI text (the page's
// editor follows when given). A file that cannot be read, or holds characters Windows-1252
// lacks, gives "Can not open INI file!" and adds nothing; Cancel adds nothing silently.
void ImportIniFile(CommonDialogs& dialogs, IniFilesPage* page);

} // namespace ov::ui
