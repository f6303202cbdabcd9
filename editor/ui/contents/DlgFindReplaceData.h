#pragma once
// Search and replace over one column of the file list: destination folders, source paths or
// copy settings (bRepCopyInst: only the letters A to Z can be typed as the replacement).

#include "editor/contents/SearchReplace.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DlgFindReplaceData;
}

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class DlgFindReplaceData final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgFindReplaceData)
public:
    // The column decides bRepCopyInst; the caller sets the caption and the texts.
    explicit DlgFindReplaceData(SearchReplace::Column column, QWidget* parent = nullptr);
    ~DlgFindReplaceData() override;

    QLineEdit* tFindThis;
    QLineEdit* tReplaceWith;
    QCheckBox* cPartOfText;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    bool OKPressed = false;
    bool bRepCopyInst = false;

    void OKButton_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SearchReplace::Column m_column;
    std::unique_ptr<::Ui::DlgFindReplaceData> m_ui;
};

} // namespace ov::ui
