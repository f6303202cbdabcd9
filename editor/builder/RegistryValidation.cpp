/*
 * Tests registry lines for a leading or doubled root key and completes the text and sub keys they
 * are made of. Both tests work on a trimmed copy without one leading backslash and go through the
 * same list of root names. The search over the whole registry text takes it from the main form's
 * state, splits it at CR LF and hands each line to the single-line test. The other functions
 * depend on their arguments alone.
 */
#include "editor/builder/RegistryValidation.h"

#include "editor/project/MainFormState.h"

namespace ov::RegistryValidation {

namespace {

// The trimmed text without one leading "\".
QString withoutLeadingBackslash(const QString& sText)
{
    QString text = sText.trimmed();
    if (text.startsWith(QLatin1Char('\\'))) text.remove(0, 1);
    return text;
}

} // namespace

const QStringList& RootNames()
{
    static const QStringList names{QStringLiteral("HKEY_CLASSES_ROOT"),   QStringLiteral("HKEY_CURRENT_USER"),
                                   QStringLiteral("HKEY_LOCAL_MACHINE"),  QStringLiteral("HKEY_USERS"),
                                   QStringLiteral("HKEY_CURRENT_CONFIG"), QStringLiteral("HKEY_DYN_DATA")};
    return names;
}

bool StartsWithRootKey(const QString& sText)
{
    const QString text = withoutLeadingBackslash(sText);
    for (const QString& root : RootNames())
        if (text.startsWith(root)) return true;
    return false;
}

// "\HKEY_USERS\HKEY_USERS\Software" is reported, while two different roots in a row are not, since
// each root is only paired with itself.
bool HasDoubleRootKey(const QString& sLine)
{
    const QString line = withoutLeadingBackslash(sLine);
    for (const QString& root : RootNames())
        if (line.startsWith(root + QLatin1Char('\\') + root)) return true;
    return false;
}

bool FindDoubleRootKeyLine(qint16& iLine)
{
    iLine = 0;
    const QStringList lines = mainForm().editRegistryList.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size() && i < 32767; ++i) {
        if (HasDoubleRootKey(lines[i])) {
            iLine = qint16(i + 1);
            return true;
        }
    }
    return false;
}

void AppendLine(QString& sText, const QString& sLine)
{
    if (sText.isEmpty())
        sText = sLine;
    else
        sText += QStringLiteral("\r\n") + sLine;
}

QString SubKeyAfterRootChosen(const QString& sRoot, const QString& sSubKey)
{
    const QString software = QStringLiteral("\\SOFTWARE\\");
    QString subKey = sSubKey;
    if (subKey.isEmpty() &&
        (sRoot == QStringLiteral("HKEY_LOCAL_MACHINE") || sRoot == QStringLiteral("HKEY_CURRENT_USER")))
        subKey = software;
    // Only the untouched proposal is taken back; "\SOFTWARE\Acme" stays when the root changes to
    // HKEY_USERS.
    if (subKey == software && (sRoot == QStringLiteral("HKEY_USERS") || sRoot == QStringLiteral("HKEY_CLASSES_ROOT")))
        subKey.clear();
    return subKey;
}

QString SubKeyAfterLeaving(const QString& sSubKey)
{
    // An empty box stays empty, because SubKeyAfterRootChosen makes its proposal only for empty
    // text.
    if (sSubKey.isEmpty() || sSubKey.startsWith(QLatin1Char('\\'))) return sSubKey;
    return QLatin1Char('\\') + sSubKey;
}

} // namespace ov::RegistryValidation
