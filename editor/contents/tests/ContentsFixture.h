#pragma once
// The core tests' fixture: a fresh project and settings, files written below the test's
// folder and named by their Windows paths, and the message seam recorded.

#include "editor/contents/FileListRows.h"
#include "editor/project/EditorSettings.h"
#include "editor/project/MainFormCore.h"
#include "editor/project/MainFormState.h"
#include "editor/project/Text.h"
#include "platform/Prefix.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"
#include "testsupport/WindowsFiles.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace contentstest {

namespace fs = std::filesystem;

class ContentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ov::resetEditorSettings();
        ov::MainForm::ResetProjectToDefaults();
        ov::mainForm().selectedTab = 0;
        ov::mainForm().ListViewFiles.sortOrder = 0; // the reset keeps the order of the test before
    }

    static QString file(const std::string& relative, const std::string& bytes = "x")
    {
        return orvane::test::windowsFile(relative, bytes);
    }
    static QString folder(const std::string& relative) { return orvane::test::windowsFolder(relative); }
    static fs::path native(const QString& windowsPath) { return orvane::test::nativeOf(windowsPath); }
    // Selects the reported Windows ([System] Profile in platform.ini).
    static void profile(const std::string& name)
    {
        fs::create_directories(orvane::platform::prefixDir());
        std::ofstream(orvane::platform::prefixDir() / "platform.ini") << "[System]\nProfile = " << name << "\n";
    }

    static QList<ov::FileListRow>& rows() { return ov::mainForm().ListViewFiles.rows; }
    static ov::FileListView& list() { return ov::mainForm().ListViewFiles; }
    static QStringList names()
    {
        QStringList out;
        for (const ov::FileListRow& r : rows())
            out << r.text;
        return out;
    }
    static ov::FileListRow row(const QString& text, const QString& dest = QString(), const QString& src = QString())
    {
        ov::FileListRow r;
        r.text = text;
        r.at(ov::FileColumn::Destination) = dest;
        r.at(ov::FileColumn::SourcePath) = src;
        return r;
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> out;
        for (const auto& m : messages.messages)
            out.push_back(m.text);
        return out;
    }

    uitest::ScriptedMessages messages;
};

inline std::string str(const QString& s) { return s.toStdString(); }

} // namespace contentstest
