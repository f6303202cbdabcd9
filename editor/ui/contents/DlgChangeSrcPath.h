/*
 * The path travels in and out through the public text box, and OKPressed tells whether the text
 * there was accepted.
 */
#pragma once
// Points one row at another source file.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DlgChangeSrcPath;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ov::ui {

class DlgChangeSrcPath final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgChangeSrcPath)
public:
    explicit DlgChangeSrcPath(QWidget* parent = nullptr);
    // Defined in the .cpp, where the generated form class is complete, as unique_ptr needs that to
    // delete it.
    ~DlgChangeSrcPath() override;

    QLineEdit* tFileSrcPath;
    QToolButton* CmdBrowse;
    QLabel* labInfo;
    QCheckBox* cConvertToLCase;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    bool OKPressed = false;
    // The file name that browsing starts from; it may be empty, and the picker's title then leaves
    // it out.
    QString Filename_Of_SrcFile;

    void CmdBrowse_Click();
    void OKButton_Click();

private:
    std::unique_ptr<::Ui::DlgChangeSrcPath> m_ui;
};

} // namespace ov::ui
