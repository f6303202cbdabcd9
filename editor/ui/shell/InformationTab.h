#pragma once
// Tab 6, the Information page: product name, version and installation date, the "Update"
// button and the three panels of links. Items on narrow windows hide by the width rule.

#include "editor/shell/InformationPage.h"

#include <QWidget>

#include <memory>

namespace Ui {
class InformationTab;
}

namespace ov::ui {

class InformationTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InformationTab)
public:
    explicit InformationTab(QWidget* parent = nullptr);
    ~InformationTab() override;

    // Fills labVersion and labDate (once, while the main window loads).
    void ShowVersionAndInstallDate();
    // Shows each item whose threshold lies below the window's outer width (twips).
    void ShowInformationItemsByWidth(int windowWidthTwips);
    // The three panels take this width (twips); "Update" keeps 1800 twips from their right edge.
    void setPanelWidth(int widthTwips);
    // A click on an item: the shell opens its page or file, "Contact us" shows the support box.
    void openItem(const QString& itemName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::InformationTab> m_ui;
};

} // namespace ov::ui
