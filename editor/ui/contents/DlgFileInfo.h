#pragma once
// "File information": what the source file of a row is, read when the window is filled; the
// signature is read once the window is on the screen.

#include "editor/contents/FileInformation.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgFileInfo;
}

class QLabel;
class QPushButton;

namespace ov::ui {

class DlgFileInfo final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgFileInfo)
public:
    explicit DlgFileInfo(QWidget* parent = nullptr);
    ~DlgFileInfo() override;

    QLabel* sFileName;
    QLabel* sFileDest;
    QLabel* sFileSrc;
    QLabel* sFileVersion;
    QLabel* sFileBitness;
    QLabel* sFileDescription;
    QLabel* sCopyright;
    QLabel* sFileSize;
    QLabel* sFileDateTime;
    QLabel* sFileAttr;
    QLabel* sIsCodeSigned;
    QLabel* sOrganization;
    QPushButton* cmdOK;
    QPushButton* cmdMDADetails;

    QString FPath; // the full source path

    void fill(const FileInformation::Facts& facts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::DlgFileInfo> m_ui;
    bool m_signatureRead = false;
};

} // namespace ov::ui
