/*
 * Fills RunTexts from a language file. The Keys table ties each section and key to a member of
 * RunTexts, and readRunTexts goes through the file line by line and stores a value through the
 * matching member pointer. Members start with their English defaults, so whatever the file leaves
 * out or leaves empty keeps its English text.
 */
#include "setup-engine/dialogs/RunTexts.h"

#include "setup-engine/dialogs/PreviewData.h"

#include <QList>

#include <utility>

namespace ov::DialogBoxes {

namespace {

// A new text needs a member with a default in RunTexts and a row in Keys; the reading loop stays
// as it is.
struct Key {
    const char* section;
    const char* key;
    QString RunTexts::*text;
};

// Every text and where the language file keeps it.
constexpr Key Keys[] = {
    {"Setup", "Title", &RunTexts::title},
    {"Setup", "Next", &RunTexts::next},
    {"Setup", "Back", &RunTexts::back},
    {"Setup", "Cancel", &RunTexts::cancel},
    {"Setup", "Finish", &RunTexts::finish},
    {"Setup", "Install", &RunTexts::install},
    {"Setup", "Yes", &RunTexts::yes},
    {"Setup", "No", &RunTexts::no},
    {"Setup", "Completed", &RunTexts::completed},
    {"Setup", "Browse", &RunTexts::browse},
    {"Setup", "DiskSpace", &RunTexts::diskSpace},
    {"Setup", "Folder", &RunTexts::folder},
    {"Setup", "Drive", &RunTexts::drive},
    {"Setup", "DestinationText", &RunTexts::destinationText},
    {"Setup", "DriveText", &RunTexts::driveText},
    {"Setup", "ProgramGroup", &RunTexts::programGroup},
    {"Setup", "ProgramGroupText", &RunTexts::programGroupText},
    {"Setup", "Password", &RunTexts::password},
    {"Setup", "WrongPassword", &RunTexts::wrongPassword},
    {"Setup", "RegistrationText", &RunTexts::registrationText},
    {"Setup", "Name", &RunTexts::name},
    {"Setup", "Company", &RunTexts::company},
    {"Setup", "Address", &RunTexts::address},
    {"Setup", "Region", &RunTexts::region},
    {"Setup", "Zip", &RunTexts::zip},
    {"Setup", "Phone", &RunTexts::phone},
    {"Setup", "Fax", &RunTexts::fax},
    {"Setup", "Email", &RunTexts::email},
    {"Setup", "CurrentUser", &RunTexts::currentUser},
    {"Setup", "AllUsers", &RunTexts::allUsers},
    {"Setup", "Readme", &RunTexts::readme},
    {"Setup", "DestinationTitle", &RunTexts::destinationTitle},
    {"Setup", "DriveTitle", &RunTexts::driveTitle},
    {"Setup", "ProgramGroupTitle", &RunTexts::programGroupTitle},
    {"Setup", "PasswordTitle", &RunTexts::passwordTitle},
    {"Setup", "RegistrationTitle", &RunTexts::registrationTitle},
    {"Setup", "UsersTitle", &RunTexts::usersTitle},
    {"UnInstall", "Title", &RunTexts::uninstallTitle},
    {"UnInstall", "Uninstall", &RunTexts::uninstall},
    {"UnInstall", "Text1", &RunTexts::uninstallQuestion},
};

} // namespace

QString RunTexts::uninstallQuestionFor(const QString& program) const
{
    // Works on a copy because replace changes the string in place. Every %s is replaced, and a
    // question without one comes back unchanged.
    QString text = uninstallQuestion;
    return text.replace(QStringLiteral("%s"), program);
}

RunTexts readRunTexts(const QByteArray& languageFile)
{
    RunTexts texts;
    // As the INI functions read it: sections and keys without regard to case, the first match
    // wins, the value after the first "=", blanks trimmed.
    QString section;
    // Spans the whole file, so a section that appears twice still counts as one.
    QList<std::pair<QString, QString>> seen;
    for (const QByteArray& raw : languageFile.split('\n')) {
        // Trimming also removes the carriage return that splitting at the line feed leaves behind.
        const QString line = textOfAnsi(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no "=" and lines with nothing before it.
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        for (const Key& k : Keys) {
            if (section.compare(QLatin1String(k.section), Qt::CaseInsensitive) != 0 ||
                key.compare(QLatin1String(k.key), Qt::CaseInsensitive) != 0)
                continue;
            const std::pair<QString, QString> id{QLatin1String(k.section), QLatin1String(k.key)};
            if (seen.contains(id)) break;
            // Noted before the value is looked at, so an empty first "Next=" still counts and a
            // later "Next=Weiter" is ignored.
            seen << id;
            QString value = line.mid(eq + 1).trimmed();
            // Removes one pair of quotes and keeps the blanks inside them. The size test stops a
            // lone quote from counting as both ends.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            if (!value.isEmpty()) texts.*k.text = value;
            break;
        }
    }
    return texts;
}

} // namespace ov::DialogBoxes
