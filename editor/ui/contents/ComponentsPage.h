#pragma once
// The components tab (tab 5): for each of the nine components a check box, its name, the
// folder of its %COMPDIR variable and the button of its more options.

#include "editor/ui/shell/MainTabPage.h"

#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class ComponentsPage;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ov::ui {

class ComponentsPage final : public QWidget, public MainTabPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComponentsPage)
public:
    explicit ComponentsPage(QWidget* parent = nullptr);
    ~ComponentsPage() override;
    QWidget* widget() override { return this; }
    // The check boxes, texts and line states from the model.
    void readModel() override;
    // On 768-pixel screens below 100 dpi the frames and the folder boxes grow.
    void startupLayout(const ov::shell::LayoutResult& layout) override;

    // Elements 1..9 (0 unused).
    std::array<QCheckBox*, 10> cComp{};
    std::array<QLineEdit*, 10> tCompName{};
    std::array<QLineEdit*, 10> tCompDir{};
    std::array<QLabel*, 10> sCompDir{};
    std::array<QPushButton*, 10> cmdCompData{};

    void cComp_Click(int n);
    void cmdCompData_Click(int n);

private:
    // Enabled and white, or disabled and silver, as the model's line state says.
    void showLineState(int n);

    std::unique_ptr<::Ui::ComponentsPage> m_ui;
    bool m_writing = false; // the page's own edit goes to the model: not read back
};

} // namespace ov::ui
