/*
 * Checks that GetFileName of "a/b" gives the part after the slash.
 */
#include "PathHelpers.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(PathHelpers, Placeholder) { EXPECT_EQ(GetFileName("a/b"), "b"); }

}  // namespace
}  // namespace tarnwick
