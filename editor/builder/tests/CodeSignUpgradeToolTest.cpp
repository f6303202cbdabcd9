/*
 * Checks when the user is offered a newer SignTool for the project's signer setting, and what the
 * answer does to the project. The table test lays out tools on disk, sets the signer path in the
 * shared project data, queues an answer and runs the offer directly. The second test takes the
 * hook that runs after a project load and calls it in batch and in editor mode. Both work on
 * global state, so they set it again for each round.
 */
#include "editor/builder/CodeSignUpgradeTool.h"

#include "editor/builder/ErrorMessageWithLog.h"
#include "editor/project/Korb2000Bindings.h"
#include "editor/project/ProjectData.h"
#include "editor/project/ProjectLoad.h"
#include "editor/project/Text.h"
#include "testsupport/ScriptedMessages.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace U = ov::CodeSignUpgradeTool;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const Versioned = "\\Windows Kits\\10\\bin\\10.0.22621.0\\x86\\signtool.exe";
const char* const Kits81 = "\\Windows Kits\\8.1\\bin\\x86\\signtool.exe";
const char* const V71 = "\\Microsoft SDKs\\Windows\\v7.1A\\bin\\signtool.exe";
const char* const V60 = "\\Microsoft SDKs\\Windows\\v6.0A\\bin\\signtool.exe";
const char* const SignCode = "\\Microsoft Visual Studio\\Common\\IDE\\IDE98\\SIGNCODE.EXE";

TEST(CodeSignUpgradeToolTest, OffersOnlyANewerGeneration)
{
    const QString pf = ov::KORB2000::GetProgramFilesDir();
    // Generations are compared by the tail of the path, not the whole of it: the 8.1 tool below
    // D:\Old equals the one found in Program Files, so no box appears. The project's own tool need
    // not exist; the versioned path is judged newer although its folder was deleted. Yes replaces
    // the complete setting, which is why /PAUSE is lost.
    const struct {
        const char* name;
        std::vector<const char*> installed; // besides the stand-ins a prefix has
        bool keepStandIns;
        QString project;
        bool yes;
        bool asked;
        QString result;
    } cases[] = {
        {"v6.0A, the 8.1 tool installed, Yes", {Kits81}, false, pf + q(V60), true, true, pf + q(Kits81)},
        {"v6.0A, the 8.1 tool installed, No", {Kits81}, false, pf + q(V60), false, true, pf + q(V60)},
        {"the switch goes with the whole setting",
         {Kits81},
         false,
         pf + q(V60) + q(" /PAUSE"),
         true,
         true,
         pf + q(Kits81)},
        {"the newest found is the versioned Windows 10 tool", {Kits81}, true, pf + q(V60), true, false, pf + q(V60)},
        {"the project names the versioned tool", {Kits81}, false, pf + q(Versioned), true, false, pf + q(Versioned)},
        {"the same generation", {Kits81}, false, q("D:\\Old") + q(Kits81), true, false, q("D:\\Old") + q(Kits81)},
        {"an older one found", {V71}, false, pf + q(Kits81), true, false, pf + q(Kits81)},
        {"SignCode is never offered SignTool", {Kits81}, false, pf + q(SignCode), true, false, pf + q(SignCode)},
        {"no tool in the project", {Kits81}, false, QString(), true, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tools written for the previous case would otherwise be found again and change the
        // outcome of this one.
        fs::remove_all(ov::text::nativeOf(pf + q("\\Windows Kits")));
        fs::remove_all(ov::text::nativeOf(pf + q("\\Microsoft SDKs")));
        if (c.keepStandIns) orvane::test::writeFile(ov::text::nativeOf(pf + q(Versioned)), "x");
        for (const char* tool : c.installed)
            orvane::test::writeFile(ov::text::nativeOf(pf + q(tool)), "x");
        ov::ProjectData& p = ov::projectData();
        p.sSignerProgram = c.project;
        // A Yes in an earlier case leaves this flag set, so it is cleared before the offer runs.
        p.bProjectChanged = false;
        uitest::ScriptedMessages messages;
        // 6 and 7 are the Windows results for Yes and No. The answer is queued even where no box
        // is expected; the message count below tells the two situations apart.
        messages.answers.push_back(c.yes ? 6 : 7);
        U::OfferSignToolUpgrade();
        ASSERT_EQ(messages.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(messages.messages[0].title, "Information");
            // 4 is the Windows Yes/No button set, combined with the question icon.
            EXPECT_EQ(messages.messages[0].flags, 4u | ov::MbIconQuestion);
            EXPECT_EQ(messages.messages[0].text.rfind("A newer version of the code signer tool 'SignTool.exe'", 0), 0u);
        }
        EXPECT_EQ(p.sSignerProgram, c.result);
        EXPECT_EQ(p.bProjectChanged, c.asked && c.yes);
    }
}

TEST(CodeSignUpgradeToolTest, TheOfferFollowsALoadedProjectButNeverInABatchBuild)
{
    const QString pf = ov::KORB2000::GetProgramFilesDir();
    fs::remove_all(ov::text::nativeOf(pf + q("\\Windows Kits")));
    orvane::test::writeFile(ov::text::nativeOf(pf + q(Kits81)), "x");
    U::InstallOfferAfterProjectLoad();
    // Setting an empty hook returns the one just installed, so the test can call it without
    // loading a project and leaves none behind.
    const auto hook = ov::MainForm::setAfterProjectLoaded({});
    ASSERT_TRUE(hook);
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "batch build" : "editor");
        ov::bBatchBuildMode = batch;
        // Set again in each round, because accepting the offer overwrites it and a newer tool
        // would bring no question.
        ov::projectData().sSignerProgram = pf + q(V60);
        uitest::ScriptedMessages messages;
        messages.answers.push_back(6);
        hook();
        EXPECT_EQ(messages.messages.size(), batch ? 0u : 1u);
    }
    // The flag is global and would carry over into later tests.
    ov::bBatchBuildMode = false;
}

} // namespace
