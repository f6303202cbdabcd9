#pragma once
// Implemented in NetAssemblyRegistration.cpp. A file row's .NET assembly registration: the
// suffix of its "Inst" text from the first ":" on (":[NET]" or ":[NET4]", "[Any]", a tag of
// the switches c, r and t), read into the registration dialog's choices and built from them.

#include <QString>

namespace ov::NetAssemblyRegistration {

struct Choices {
    bool cRegisterNETAssembly = false;
    bool oVersion4 = false;       // else oVersion2and3
    bool oBoth32and64bit = false; // else oSameAsSetupProject
    bool cCodebase = false;
    bool cRegistered = false;
    bool cTLB = false;
    bool operator==(const Choices&) const = default;
};

// The choices a row's text gives (none registered without "R" and a suffix).
Choices ReadChoices(const QString& sInst);
// ":[NET4]" or ":[NET]", "[Any]", the switch tag; "" when not registered.
QString Suffix(const Choices& c);
// The row's new text: the letters part (with "R" when registered), the new suffix, then the
// operating-system letter and "+" that stood in the old suffix.
QString ApplyChoices(const QString& sInst, const Choices& c);
// The width of the "Inst" column that shows a registered row whole, in twips.
int InstColumnWidth(const Choices& c);

} // namespace ov::NetAssemblyRegistration
