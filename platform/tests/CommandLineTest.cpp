/*
 * Checks how the standard help and version options are recognised on a command line. Each case is
 * a list of arguments with two expected answers, one for a program that looks only at the first
 * argument and one for a program that takes the option only when it stands alone.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orvane::platform::OptionPlace;
using orvane::platform::StandardOption;

// The options are whole arguments in their own spelling; a program that reads no command line
// takes them only alone, the others as the first argument whatever follows.
TEST(CommandLine, FindsTheStandardOptionInItsPlace)
{
    struct Case {
        std::vector<const char*> args; // after the program name
        StandardOption first;
        StandardOption sole;
    };
    // "--help more" shows the difference: it is Help in first place but None as the sole argument.
    // After "project.ovp" the option counts in neither.
    const Case cases[] = {
        {{"--help"}, StandardOption::Help, StandardOption::Help},
        {{"-h"}, StandardOption::Help, StandardOption::Help},
        {{"/?"}, StandardOption::Help, StandardOption::Help},
        {{"--version"}, StandardOption::Version, StandardOption::Version},
        {{"--help", "more"}, StandardOption::Help, StandardOption::None},
        {{"--version", "--help"}, StandardOption::Version, StandardOption::None},
        {{"project.ovp", "--help"}, StandardOption::None, StandardOption::None},
        {{"--HELP"}, StandardOption::None, StandardOption::None},
        {{"/H"}, StandardOption::None, StandardOption::None},
        {{"--help=x"}, StandardOption::None, StandardOption::None},
        {{"-version"}, StandardOption::None, StandardOption::None},
        {{}, StandardOption::None, StandardOption::None},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const char* a : c.args)
            line += std::string(a) + " ";
        SCOPED_TRACE(line);
        std::vector<const char*> argv{"program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Mirrors what main receives: the list ends with a null pointer that argc leaves out, so
        // "--help" alone gives an argc of 2.
        argv.push_back(nullptr);
        const int argc = int(argv.size()) - 1;
        EXPECT_EQ(orvane::platform::standardOption(argc, argv.data(), OptionPlace::First), c.first);
        EXPECT_EQ(orvane::platform::standardOption(argc, argv.data(), OptionPlace::Sole), c.sole);
    }
}

} // namespace
