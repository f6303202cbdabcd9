#pragma once
// Shared by the project file tests: a new project in a test folder, captured message boxes,
// and the files in their bytes.

#include "editor/project/EditorSettings.h"
#include "editor/project/LoadSaveProjects.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/ProjectStateData.h"
#include "editor/project/Text.h"
#include "platform/Ansi.h"
#include "platform/Messages.h"
#include "platform/WinPath.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace ovtest {

inline QString q(const char* s) { return QString::fromUtf8(s); }

using ov::text::nativeOf;
using ov::text::windowsPathOf;

// The folders of the test data and of the example project in the source tree.
inline std::filesystem::path testDataDir() { return orvane::test::sourceDir() / "editor/project/tests/data"; }
inline std::filesystem::path examplesDir() { return orvane::test::sourceDir() / "examples"; }

struct Message {
    std::string text;
    std::string title;
    unsigned flags = 0;
};

// A new project, message boxes recorded instead of shown, the editor options put back after.
class ProjectFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_settings = ov::editorSettings();
        m_previousHandler =
            orvane::platform::setMessageHandler([this](std::string_view text, std::string_view title, unsigned flags) {
                messages.push_back(Message{std::string(text), std::string(title), flags});
                return int(orvane::platform::IdOk);
            });
        ov::MainForm::ResetProjectToDefaults();
    }
    void TearDown() override
    {
        orvane::platform::setMessageHandler(m_previousHandler);
        ov::editorSettings() = m_settings;
    }

    // The project file path in the test folder, set as the project's path.
    QString useProjectPath(const char* fileName = "Test.ovp")
    {
        const QString path = windowsPathOf(orvane::test::testDir() / fileName);
        ov::stateData().sProjectFilePath = path;
        return path;
    }

    // Saves the project to `path` and returns the bytes of the file.
    std::string save(const QString& path)
    {
        ov::stateData().sProjectFilePath = path;
        EXPECT_TRUE(ov::LoadSaveProjects::WriteProjectFile());
        return orvane::test::readFile(nativeOf(path));
    }

    // Opens `path` as the open command does: empty file list, read, unchanged project.
    void open(const QString& path)
    {
        ov::mainForm().ListViewFiles.rows.clear();
        ov::stateData().sProjectFilePath = path;
        ov::LoadSaveProjects::ReadProjectFile();
        ov::stateData().bProjectChanged = false;
    }

    // Writes ANSI text with "\n" as CR LF into the test folder and returns its Windows path.
    QString writeProjectText(const char* fileName, const std::string& lfText)
    {
        std::string crlf;
        for (char c : lfText) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        return windowsPathOf(orvane::test::writeFile(fileName, crlf));
    }

    std::vector<Message> messages;

private:
    ov::EditorSettings m_settings;
    orvane::platform::MessageHandler m_previousHandler;
};

// The lines of a project file (split at CR LF).
inline std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t at = bytes.find("\r\n", start);
        if (at == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, at - start));
        start = at + 2;
    }
    return lines;
}

// The lines of one section, header excluded, up to the empty line that ends it.
inline std::vector<std::string> sectionLines(const std::string& bytes, const std::string& section)
{
    const std::vector<std::string> lines = linesOf(bytes);
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines) {
        if (inside) {
            if (line.empty()) break;
            out.push_back(line);
        } else if (line == "[" + section + "]") {
            inside = true;
        }
    }
    return out;
}

// The value of a key line of a section ("<missing>" when there is none).
inline std::string valueIn(const std::string& bytes, const std::string& section, const std::string& key)
{
    for (const std::string& line : sectionLines(bytes, section))
        if (line.rfind(key + " = ", 0) == 0) return line.substr(key.size() + 3);
    return "<missing>";
}

} // namespace ovtest
