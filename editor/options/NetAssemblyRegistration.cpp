/*
 * Translates between the "Inst" text of a file row and the registration choices, in both
 * directions. ReadChoices searches the text for the marks that Suffix writes, so the two must
 * change together. ApplyChoices keeps the letters and replaces the suffix.
 */
#include "editor/options/NetAssemblyRegistration.h"

#include "editor/project/LoadSaveProjects.h"

namespace ov::NetAssemblyRegistration {

namespace {

QString S(const char* text) { return QString::fromLatin1(text); }

bool holdsAny(const QString& s, std::initializer_list<const char*> tags)
{
    for (const char* tag : tags)
        if (s.contains(QLatin1String(tag))) return true;
    return false;
}

} // namespace

Choices ReadChoices(const QString& sInst)
{
    Choices c;
    // Both marks need a test, as ":[NET]" is not contained in ":[NET4]".
    if (!sInst.contains(u'R') || !holdsAny(sInst, {":[NET4]", ":[NET]"})) return c;
    c.cRegisterNETAssembly = true;
    c.oVersion4 = sInst.contains(S(":[NET4]"));
    c.oBoth32and64bit = sInst.contains(S("[Any]"));
    // Each list names every tag that holds the switch, with the letters in the order c, r, t that
    // Suffix uses.
    c.cCodebase = holdsAny(sInst, {"[crt]", "[ct]", "[cr]", "[c]"});
    c.cRegistered = holdsAny(sInst, {"[crt]", "[rt]", "[cr]", "[r]"});
    c.cTLB = holdsAny(sInst, {"[crt]", "[rt]", "[ct]", "[t]"});
    return c;
}

QString Suffix(const Choices& c)
{
    if (!c.cRegisterNETAssembly) return {};
    QString s = c.oVersion4 ? S(":[NET4]") : S(":[NET]");
    if (c.oBoth32and64bit) s += S("[Any]");
    QString tag;
    if (c.cCodebase) tag += u'c';
    if (c.cRegistered) tag += u'r';
    if (c.cTLB) tag += u't';
    // Version 4 for both bitnesses with c and t gives ":[NET4][Any][ct]".
    if (!tag.isEmpty()) s += u'[' + tag + u']';
    return s;
}

QString ApplyChoices(const QString& sInst, const Choices& c)
{
    QString letters = LoadSaveProjects::GetTextBeforeColon(sInst);
    const QString oldSuffix = LoadSaveProjects::GetTextFromColon(sInst);
    if (c.cRegisterNETAssembly && !letters.contains(u'R')) {
        letters += u'R';
        // "VA" has just become "VAR", and this puts the R before the A: "VRA".
        letters.replace(S("VAR"), S("VRA"));
    }
    QString result = letters + Suffix(c);
    // Suffix knows nothing of these characters, so they are carried over here: ":[NET]5+" changed
    // to version 4 ends as ":[NET4]5+".
    if (oldSuffix.contains(u'5'))
        result += u'5';
    else if (oldSuffix.contains(u'6'))
        result += u'6';
    if (oldSuffix.contains(u'+') && !result.contains(u'+')) result += u'+';
    return result;
}

int InstColumnWidth(const Choices& c) { return c.oBoth32and64bit ? 1600 : 1200; }

} // namespace ov::NetAssemblyRegistration
