#pragma once
// The self-extractor component: packs a package folder into INSTALL.ZIP, keeps its numbered
// settings in a project file (INSTALL.ADX) and writes one program that unpacks the package
// below the target computer's temporary folder and starts the setup program there.
//
// The program is the stub program of the editor's Release folder (OVSFX.BIN), then the zip,
// then what the stub needs at run time, laid out as platform/SelfExtractFormat.h says.
//
// Every call answers 0 when done, else one of the numbers of SelfExtractor::Error. Paths may
// be Windows or native paths and may be enclosed in one pair of double quotes.

#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvane::platform {
class AtomicFile;
}

namespace ov {

class SelfExtractor {
public:
    // The dispatch ids the component answers.
    enum DispId : int {
        DispCreateProject = 1,
        DispSetNumber = 4,
        DispSetText = 6,
        DispBuildProgram = 10,
        DispPackFiles = 11,
    };

    // The level the package folder's files are deflated at in the program's archive.
    static constexpr int PackLevel = 5;

    enum Error : int {
        Ok = 0,
        BadValue = 5,         // a setting number below 0, a text with a line break, an incomplete project,
                              // a project file that is not ours
        TypeMismatch = 13,    // an argument of the wrong kind
        IconNotOpened = 39,   // the icon file named by setting 103 cannot be opened
        LibraryMissing = 48,  // the compression library cannot be loaded
        InternalError = 51,   // an unexpected failure
        FileNotFound = 53,    // the project, the archive or the stub program is missing; no file matches
        FileAccessError = 75, // a file cannot be read or written, or the archive was not made
        PathNotFound = 76,    // the folder of a path does not exist
        UnknownMethod = 438,  // no such dispatch id
        WrongArgumentCount = 450,
    };

    // Settings the component itself reads when it builds the program.
    enum Setting : int {
        SettingArchive = 100,         // text: the archive to put into the program
        SettingProgram = 101,         // text: the program to write
        SettingIcon = 103,            // text: "<icon file>;<index>"
        SettingUnpackFolder = 202,    // text: the folder the program unpacks into ("<WinTemp>" expands there)
        SettingStart = 8500,          // text: "<flags>;<program to start>"
        SettingPreloader = 72500,     // number: 1 shows the preloader message
        SettingPreloaderText = 72502, // text: the preloader message
    };

    // stubPath: the stub program; empty takes the editor's Release\OVSFX.BIN at build time.
    explicit SelfExtractor(QString stubPath = QString());

    // One call by dispatch id, with the arguments in the order the caller passes them:
    //   11 source pattern, 0, archive path        1 project path
    //    4 project path, setting, number          6 project path, setting, text
    //   10 project path, 0
    // Never throws.
    int Dispatch(int dispid, const QVariantList& args);

    // Packs every file of the pattern's folder whose name matches the pattern ("*.*" all;
    // hidden files and sub-folders are left out) into a standard zip archive, replacing it.
    int PackFiles(const QString& sPattern, qint32 iFlags, const QString& sArchive);
    // Creates (or empties) the project file.
    int CreateProject(const QString& sProject);
    int SetNumber(const QString& sProject, qint32 iSetting, qint32 iValue);
    int SetText(const QString& sProject, qint32 iSetting, const QString& sValue);
    // Writes the program named by setting 101 (mode 0755, through a temporary file).
    int BuildProgram(const QString& sProject, qint32 iFlags);
    // BuildProgram with the files PackFiles would pack into setting 100's archive (the project
    // and the program left out) written into the program as it is written: no archive is made.
    int BuildProgramPacking(const QString& sProject, const QString& sPattern);

    // The settings of a project file: numbers as qint32, texts as QString, in number order.
    // Nothing when the file is missing or is not a project of ours.
    static std::optional<QMap<qint32, QVariant>> ReadSettings(const QString& sProject);

    // The stub program this component writes the program from.
    QString stubPath() const;

    struct Project;

private:
    // The program of the project: the stub, the archive appendArchive writes after it (its
    // length through the second argument), the run-time block and the footer. findArchive
    // runs once the stub is found; either answers 0 or the error the build ends with.
    int writeProgram(const Project& project, const std::function<int()>& findArchive,
                     const std::function<int(orvane::platform::AtomicFile&, std::uint64_t&)>& appendArchive);

    QString m_stubPath;
};

} // namespace ov
