#pragma once
// The verdicts a benchmark prints beside its goals. Each goes through goal(), which remembers a
// missed one, and the benchmark ends with goalsExitCode(): 1 when it printed any goal as missed.

namespace bench {

inline bool& anyGoalMissed()
{
    static bool missed = false;
    return missed;
}

// The word to print for a goal: `yes` when it is met, else `no`.
inline const char* goal(bool met, const char* yes = "yes", const char* no = "no")
{
    if (!met) anyGoalMissed() = true;
    return met ? yes : no;
}

inline int goalsExitCode() { return anyGoalMissed() ? 1 : 0; }

} // namespace bench
