#include "platform/Random.h"

#include <gtest/gtest.h>

using namespace orvane::platform;

TEST(Random, ClassicSequence)
{
    // The well-known first values of the classic generator seeded with 1.
    crtSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(crtRand(), e);
    crtSrand(1);
    EXPECT_EQ(crtRand(), 41);
}
