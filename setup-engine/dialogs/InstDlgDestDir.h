#pragma once
// The previews of the destination folder and drive dialog boxes: the folder (or drive and
// folder), and the disk-space frame and button when the editor asks for them.

#include "setup-engine/dialogs/InstDlgBase.h"

#include <memory>

namespace Ui {
class InstDlgDestDir;
}

namespace ov::ui {

class InstDlgDestDir final : public InstDlgBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InstDlgDestDir)
public:
    explicit InstDlgDestDir(DialogBoxes::DialogLook look, QWidget* parent = nullptr);
    ~InstDlgDestDir() override;

    void showSizeInfo(bool frame, bool button);
    bool setPicture(const QString& path) { return loadPicture(path); }
    // The folder box: what it shows, and what the end user left in it.
    void setFolder(const QString& folder);
    QString folder() const;
    // The same form asks for the program group: its text, its field's title, no browse button.
    void askForProgramGroup(const DialogBoxes::RunTexts& texts);

private:
    std::unique_ptr<Ui::InstDlgDestDir> m_ui;
};

} // namespace ov::ui
