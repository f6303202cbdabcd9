#pragma once
// More options of a component: its description, default selection, changeable folder, always
// installed, and through "Advanced" the update settings (held in the public fields).

#include <QDialog>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace Ui {
class DlgCompMoreData;
}

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ov::ui {

class DlgCompMoreData final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgCompMoreData)
public:
    explicit DlgCompMoreData(QWidget* parent = nullptr);
    ~DlgCompMoreData() override;

    QLabel* sComponent;
    QPlainTextEdit* tCompText;
    QCheckBox* cCompDefault;
    QCheckBox* cCanChangeDestDir;
    QCheckBox* cMustAlwaysBeInstalled;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* CmdAdvanced;
    bool OKPressed = false;
    qint16 iCompAdvOnlyUpdate = 0;
    QString sCompAdvUpdateRefFile;
    QString sCompAdvUpdateInfoBoxTitle;
    QString sCompAdvUpdateInfoBoxText;

    // The description with CR LF line breaks, and back.
    QString compText() const;
    void setCompText(const QString& text);

    void CmdAdvanced_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<::Ui::DlgCompMoreData> m_ui;
};

} // namespace ov::ui
