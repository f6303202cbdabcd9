#pragma once
// The RTF box: formatted text saved to its own RTF file, its background, size and file name.

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;

namespace Ui {
class DlgDesRTFbox;
}

namespace ov {
struct ProjectDesignData;
}

namespace ov::ui {

class CommonDialogs;

class DlgDesRTFbox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DlgDesRTFbox)
public:
    explicit DlgDesRTFbox(QWidget* parent = nullptr);
    ~DlgDesRTFbox() override;

    bool OKPressed = false;
    bool removed = false;
    CommonDialogs* commonDialogs = nullptr;
    double canvasWidthPixels = 2000;
    double canvasHeightPixels = 2000;
    void setBackColor(qint32 color);
    qint32 backColor() const { return m_backColor; }
    // The project's box into the controls, the text from `rtf` when there is one; after OK the
    // caller reads the file name and the text to save them, and store takes the rest.
    void load(const ProjectDesignData& d, const std::optional<QByteArray>& rtf);
    void store(ProjectDesignData& d) const;
    QString fileName() const;
    const QTextDocument& document() const;

protected:
    void reject() override;

private:
    CommonDialogs& pickers();
    void cmdRTFfont_Click();
    void toggle(int which);
    void cmdErase_Click();
    void cmdOK_Click();
    qint32 m_backColor = 0xFFFFFF;
    std::unique_ptr<CommonDialogs> m_own;
    std::unique_ptr<Ui::DlgDesRTFbox> m_ui;
};

} // namespace ov::ui
