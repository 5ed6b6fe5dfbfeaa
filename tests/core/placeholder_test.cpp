/*
 * A single test that always passes, so the suite builds and runs.
 */
#include <gtest/gtest.h>
TEST(Placeholder, Runs) { EXPECT_TRUE(true); }
