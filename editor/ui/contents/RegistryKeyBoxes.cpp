/*
 * Fills the root list and ties it to the sub key box, whose text is rewritten by the RegistryLines
 * rules when another root is chosen or the box loses the focus.
 */
#include "editor/ui/contents/RegistryKeyBoxes.h"

#include "editor/builder/RegistryValidation.h"
#include "editor/contents/RegistryLines.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace ov::ui::RegistryKeyBoxes {

namespace {

namespace L = ::ov::RegistryLines;

// Watches the sub key box for the moment it loses the focus.
class LeaveWatcher : public QObject {
public:
    explicit LeaveWatcher(QLineEdit& subKey) : QObject(&subKey), m_subKey(subKey) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_subKey && event->type() == QEvent::FocusOut)
            m_subKey.setText(L::SubKeyAfterLeaving(m_subKey.text()));
        // The event is passed on, so the line edit still handles its own loss of focus.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& m_subKey;
};

} // namespace

void attach(QComboBox& hkey, QLineEdit& subKey)
{
    hkey.clear();
    hkey.addItems(RegistryValidation::RootNames());
    // Set before the connect below, so filling the list leaves the sub key as it is.
    hkey.setCurrentIndex(0);
    subKey.installEventFilter(new LeaveWatcher(subKey));
    QObject::connect(&hkey, &QComboBox::currentIndexChanged, &subKey,
                     [&hkey, &subKey] { subKey.setText(L::SubKeyAfterRootChosen(hkey.currentText(), subKey.text())); });
}

} // namespace ov::ui::RegistryKeyBoxes
