#pragma once
// The .NET import tests' fixture: the import fixture's fresh project, files and recorded
// messages, plus files of a made-up development folder and type libraries registered in
// HKEY_CLASSES_ROOT "TypeLib".

#include "tests/ImportFixture.h"
#include "testsupport/WindowsFiles.h"

namespace netimporttest {

using importtest::q;

class NetImportTest : public importtest::ImportTest {
protected:
    // A file below the test's own folder; its Windows path.
    static QString file(const std::string& relative, const std::string& bytes = "x")
    {
        return orvane::test::windowsFile(relative, bytes);
    }
    // Registers a type library: TypeLib\<guid>\<version>\0\win32 = path.
    static void typeLib(const std::string& guid, const std::string& version, const QString& path)
    {
        std::string escaped;
        for (char c : ov::text::ansi(path))
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        ASSERT_TRUE(orvane::platform::registry::importRegText("REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\TypeLib\\" + guid +
                                                              "\\" + version + "\\0\\win32]\r\n@=\"" + escaped +
                                                              "\"\r\n"));
    }
};

inline const std::string ReadMsg = "Can not open or read Visual Basic project file!";
inline const std::string Format2005 =
    "Can not recognize the file format! The project file is probably not a Visual Basic 2005-2022 project file.";
inline const std::string Format2002 =
    "Can not recognize the file format! The project file is probably not a .NET project file.";
inline const std::string SolutionFormat =
    "Can not recognize the file format! The file is probably not a Visual Studio solution file.";
inline const std::string Ready = "The import is ready! If you use functions in third-party libraries you must add "
                                 "these DLL files manually to the file list.";

} // namespace netimporttest
