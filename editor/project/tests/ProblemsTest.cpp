/*
 * Tests how a failing step is skipped: Problems::skipOnFailure runs it, turns an exception into
 * false, and leaves the reason both as the last problem and as one Qt warning in the given
 * category. The fixture installs a Qt message handler that collects messages in a static list for
 * the tests to read, and puts the former handler back afterwards.
 */
#include "editor/project/Problems.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace ov;

struct Logged {
    QString category;
    QtMsgType type;
    QString text;
};

// A Qt message handler is a plain function without user data, so its list has to be reachable
// without the fixture.
std::vector<Logged>& logged()
{
    static std::vector<Logged> lines;
    return lines;
}

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The category can be null, which is replaced by an empty text.
    logged().push_back({QString::fromLatin1(context.category ? context.category : ""), type, text});
}

class SkippedSteps : public ::testing::Test {
protected:
    void SetUp() override
    {
        Problems::clearLastProblem();
        logged().clear();
        m_previous = qInstallMessageHandler(capture);
    }
    void TearDown() override { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous = nullptr;
};

// Has no base in common with std::exception, so it reaches the case for unknown errors.
struct NotAnException {};

} // namespace

TEST_F(SkippedSteps, AFailingStepLeavesItsReasonAndTheCallerGoesOn)
{
    struct Case {
        const char* name;
        void (*step)();
        const char* expected;
    };
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("disk full"); }, "Copy: disk full"},
        {"anything else", [] { throw NotAnException{}; }, "Copy: unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Problems::clearLastProblem();
        logged().clear();
        EXPECT_FALSE(Problems::skipOnFailure(ovProject(), QStringLiteral("Copy"), c.step));
        EXPECT_EQ(Problems::lastProblem(), QString::fromUtf8(c.expected));
        // Stops the test before the first entry of an empty list is read.
        ASSERT_EQ(logged().size(), 1u);
        EXPECT_EQ(logged()[0].category, QStringLiteral("ov.project"));
        EXPECT_EQ(logged()[0].type, QtWarningMsg);
        EXPECT_EQ(logged()[0].text, QString::fromUtf8(c.expected));
    }
}

// A step that succeeds adds no log line and does not wipe the earlier reason; that is left to
// clearLastProblem.
TEST_F(SkippedSteps, AStepThatRunsKeepsTheEarlierReason)
{
    Problems::skipOnFailure(ovBuild(), QStringLiteral("Time stamp"), [] { throw std::runtime_error("no library"); });
    int ran = 0;
    EXPECT_TRUE(Problems::skipOnFailure(ovBuild(), QStringLiteral("Next"), [&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Problems::lastProblem(), QStringLiteral("Time stamp: no library"));
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged()[0].category, QStringLiteral("ov.build"));
}

TEST_F(SkippedSteps, TheLatestReasonWinsUntilCleared)
{
    Problems::note(ovProject(), QStringLiteral("First"), QStringLiteral("a"));
    Problems::note(ovBuild(), QStringLiteral("Second"), QStringLiteral("b"));
    EXPECT_EQ(Problems::lastProblem(), QStringLiteral("Second: b"));
    Problems::clearLastProblem();
    EXPECT_TRUE(Problems::lastProblem().isEmpty());
}

TEST(ExceptionText, EmptyOutsideACatchBlock) { EXPECT_TRUE(Problems::currentExceptionText().isEmpty()); }
