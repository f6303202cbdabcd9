#pragma once
// The texts of the setup's dialog boxes that are not the project's own: buttons, labels, the
// boxes' standard sentences and the run's messages. They come from the language file the package
// carries (the one the project names in [Language] LanguageFile), so the boxes speak the
// package's language in the run, the test run and the editor's previews alike.

#include <QByteArray>
#include <QString>

namespace ov::DialogBoxes {

struct RunTexts {
    // [Setup]
    QString title = QStringLiteral("Setup");
    QString next = QStringLiteral("&Next >");
    QString back = QStringLiteral("< &Back");
    QString cancel = QStringLiteral("Cancel");
    QString finish = QStringLiteral("&Finish");
    QString install = QStringLiteral("&Install");
    QString yes = QStringLiteral("&Yes");
    QString no = QStringLiteral("&No");
    QString completed = QStringLiteral("The installation is completed.");
    QString browse = QStringLiteral("B&rowse...");
    QString diskSpace = QStringLiteral("&Disk Space...");
    QString folder = QStringLiteral("&Folder:");
    QString drive = QStringLiteral("D&rive:");
    QString destinationText = QStringLiteral("Please choose destination folder for your program. This is the folder "
                                             "where the program and its support files are installed to.");
    QString driveText = QStringLiteral("Please choose a destination drive for your program. This is the drive where "
                                       "the program and its support files are installed to.");
    QString programGroup = QStringLiteral("Program group:");
    QString programGroupText =
        QStringLiteral("Setup will add the program's icons to the program group below. You can type a new group name.");
    QString password = QStringLiteral("Password:");
    QString wrongPassword = QStringLiteral("Wrong password.");
    QString registrationText =
        QStringLiteral("Please enter your name and organization. These are used for program registration.");
    QString name = QStringLiteral("Na&me:");
    QString company = QStringLiteral("C&ompany:");
    QString address = QStringLiteral("Addres&s:");
    QString region = QStringLiteral("&Region:");
    QString zip = QStringLiteral("&Zip:");
    QString phone = QStringLiteral("&Phone:");
    QString fax = QStringLiteral("Fa&x:");
    QString email = QStringLiteral("&e-mail:");
    QString currentUser = QStringLiteral("For Current User");
    QString allUsers = QStringLiteral("For All Users");
    QString readme = QStringLiteral("&Open readme document");
    // The asking boxes' captions, which the Windows Installer style repeats as the banner's title.
    QString destinationTitle = QStringLiteral("Destination Folder");
    QString driveTitle = QStringLiteral("Select Drive");
    QString programGroupTitle = QStringLiteral("Program Group");
    QString passwordTitle = QStringLiteral("Password");
    QString registrationTitle = QStringLiteral("Registration");
    QString usersTitle = QStringLiteral("Users");
    // [UnInstall]; %s in the question is the program's name.
    QString uninstallTitle = QStringLiteral("Uninstall");
    QString uninstall = QStringLiteral("&Uninstall");
    QString uninstallQuestion =
        QStringLiteral("Do you want to remove %s and all of its components from this computer?");

    // The uninstall question for a program.
    QString uninstallQuestionFor(const QString& program) const;
    bool operator==(const RunTexts&) const = default;
};

// The texts of a language file (Windows-1252, INI form); a key it lacks keeps the English text.
RunTexts readRunTexts(const QByteArray& languageFile);

} // namespace ov::DialogBoxes
