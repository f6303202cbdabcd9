#pragma once
// Forms of other areas that the setup options and the after-installation commands open: the
// FTP settings, the .NET download page, the program to run after installation, the program
// group dialogs and the files to register. The area that owns a form registers a maker for it
// when the editor starts. The commands fill and read a form by its control names and by its
// public fields, which the form keeps as Qt properties of the same names; OKPressed is its
// property of that name or, without one, whether the dialog was accepted. Every form is shown
// through DialogSeam::showModal.

#include <QDialog>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace ov::ui::OtherAreaForms {

inline constexpr const char* FtpOptions = "DlgFTPOptions";
inline constexpr const char* GetNetFramework = "DlgGetNETFramework";
inline constexpr const char* RunAppAfter = "DlgRunAppAfter";
inline constexpr const char* ProgramGroup = "DlgProgramGroup";
inline constexpr const char* ProgramGroupExtended = "DlgProgramGroup_Extended";
inline constexpr const char* RegisterFiles = "DlgRegisterFiles";

using Maker = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;
// Registers the maker of a form (an empty one removes it); the maker before comes back.
Maker setMaker(const QString& form, Maker maker);
// A new instance of the form; none when no area has registered it.
std::unique_ptr<QDialog> make(const QString& form, QWidget* owner);

// Shows the form modally through the seam; true when its OKPressed is set afterwards.
bool showForOk(QDialog& form);

// The text of a named control (a line edit, a plain-text editor with CR LF line breaks, or any
// control with a "text" property) and its setter; a missing control reads "" and takes nothing.
QString text(const QDialog& form, const char* control);
void setText(QDialog& form, const char* control, const QString& value);
// The checked state of a named check box or option button.
bool isChecked(const QDialog& form, const char* control);
void setChecked(QDialog& form, const char* control, bool checked);

} // namespace ov::ui::OtherAreaForms
