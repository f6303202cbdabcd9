#pragma once
// The import tests' fixture: a fresh project, a Visual Basic 6.0 folder registered for project
// files with dummy runtime files in its redistributable folder, files in the Windows system
// folder, and the message seam recorded and answered.

#include "editor/import/DlgImportVB6Project.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"
#include "platform/Registry.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace importtest {

namespace fs = std::filesystem;

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }
inline std::string str(const QString& s) { return s.toStdString(); }

// The Visual Basic 6.0 folder of the tests.
inline const char* vbFolder() { return "C:\\Dev\\VB98"; }

// Files written at Windows paths, the file list and the recorded messages, as the import tests
// of the core and of the windows read them.
class ImportResults {
protected:
    // Writes a file at a Windows path (folders made as needed) and returns the path.
    static QString put(const QString& windowsPath, const std::string& bytes = "dummy")
    {
        const fs::path native(ov::text::nativeOf(windowsPath));
        fs::create_directories(native.parent_path());
        orvane::test::writeFile(native, bytes);
        return windowsPath;
    }
    static QList<ov::FileListRow>& rows() { return ov::mainForm().ListViewFiles.rows; }
    static QStringList names()
    {
        QStringList out;
        for (const ov::FileListRow& r : rows())
            out << r.text;
        return out;
    }
    static const ov::FileListRow* rowNamed(const QString& name)
    {
        for (const ov::FileListRow& r : rows())
            if (r.text.compare(name, Qt::CaseInsensitive) == 0) return &r;
        return nullptr;
    }
    static const ov::FileListRow* rowNamed(const char* name) { return rowNamed(q(name)); }
    static int countNamed(const QString& name)
    {
        int n = 0;
        for (const ov::FileListRow& r : rows())
            n += r.text.compare(name, Qt::CaseInsensitive) == 0 ? 1 : 0;
        return n;
    }
    static int countNamed(const char* name) { return countNamed(q(name)); }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : messages.messages)
            out.push_back(m.text);
        return out;
    }
    int countMessages(const std::string& part) const
    {
        int n = 0;
        for (const auto& m : messages.messages)
            n += m.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    uitest::ScriptedMessages messages;
};

class ImportTest : public ::testing::Test, public ImportResults {
protected:
    void SetUp() override
    {
        ov::resetEditorSettings();
        ov::MainForm::ResetProjectToDefaults();
        ov::mainForm().ListViewFiles.sortOrder = 0;
        ASSERT_TRUE(orvane::platform::registry::importRegText(
            "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\VisualBasic.Project\\shell\\open\\command]\n"
            "@=\"\\\"C:\\\\Dev\\\\VB98\\\\VB6.EXE\\\" \\\"%1\\\"\"\n"));
        for (const char* name : {"ASYCFILT.DLL", "comcat.dll", "OLEPRO32.DLL", "OLEAUT32.DLL", "STDOLE2.TLB",
                                 "MSVCRT40.DLL", "MDAC_TYP.EXE"})
            redistFile(name);
        for (const char* name : {"MSVBVM60.DLL", "MSSTDFMT.DLL", "MSADODC.OCX", "MSRDC20.OCX", "RDOCURS.DLL",
                                 "MFC42.DLL", "MSVCRT.DLL", "KORB2000.DLL", "KORB2000X.DLL"})
            systemFile(name);
    }

    static QString redistFile(const char* name, const std::string& bytes = "dummy")
    {
        return put(q(vbFolder()) + q("\\Wizards\\PDWizard\\Redist\\") + q(name), bytes);
    }
    static QString systemFile(const char* name, const std::string& bytes = "dummy")
    {
        return put(ov::KORB2000::GetSystemDir() + q("\\") + q(name), bytes);
    }
    static void removeFile(const QString& windowsPath) { fs::remove(fs::path(ov::text::nativeOf(windowsPath))); }
    // Registry text as the editor, a 32-bit program, sees it.
    static void regText(const std::string& body)
    {
        ASSERT_TRUE(orvane::platform::registry::importRegText("REGEDIT4\n\n" + body, nullptr,
                                                              orvane::platform::registry::View::Key32));
    }

    // A project file of the given lines (CR LF), in Windows-1252.
    static QString vbp(const char* name, const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        return put(q("C:\\Projects\\") + q(name), bytes);
    }

    // The form after load with a project and a program chosen.
    static ov::DlgImportVB6Project::Form form(const QString& project, const QString& program)
    {
        ov::DlgImportVB6Project::Form f;
        f.tVBDirectory = ov::DlgImportVB6Project::DefaultVBDirectory();
        f.sVBPfile = project;
        f.sEXEfile = program;
        return f;
    }
};

} // namespace importtest
