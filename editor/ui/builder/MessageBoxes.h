#pragma once
// The message-box part of the dialog seam shown as Qt message boxes: the Windows style value
// picks the buttons and the icon, the button pressed comes back as the Windows answer number.

#include "platform/Messages.h"

#include <QMessageBox>

#include <memory>
#include <string_view>

namespace ov::ui {

// A box with the title, text, buttons and icon of a Windows message-box style (text and title
// are ANSI). Its escape button is Cancel when it has one, else OK for a lone OK button.
std::unique_ptr<QMessageBox> makeMessageBox(std::string_view text, std::string_view title, unsigned flags,
                                            QWidget* parent = nullptr);
// The Windows answer for a pressed button; a box closed without a button gives Cancel when it
// had one, else its first button's answer.
int messageAnswer(const QMessageBox& box, unsigned flags);
// Shows the box modally and returns the answer.
int showMessageBox(std::string_view text, std::string_view title, unsigned flags, QWidget* parent = nullptr);

// Routes every message of the seam to showMessageBox; returns the handler before.
orvane::platform::MessageHandler installMessageBoxHandler();

} // namespace ov::ui
