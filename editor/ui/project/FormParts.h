#pragma once
// What the editor's windows are built from: sizes in twips, controls named as the forms name
// them (tests find them by that name), and the row of push buttons at a dialog's foot.

#include <QHBoxLayout>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace ov::ui {

// Form sizes are given in twips; the screen has 15 twips to the pixel.
constexpr int twips(int t) { return (t + 7) / 15; }

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The buttons side by side, pushed to the right.
inline QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace ov::ui
