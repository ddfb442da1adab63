/*
 * Compares the bytes, text and strings that earlyUse holds by the time the tests run with fixed
 * expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Tests/early_caller.h"
#include "Tests/support/hex.h"

namespace qel::testing {
namespace {

TEST(Startup, RecordsWorkBeforeTheLibrarysInitializersHaveRun) {
  // Without this the expectations below would say nothing about early use, so a failure ends the
  // test.
  ASSERT_TRUE(earlyUse.ranFirst);
  EXPECT_EQ(earlyUse.written, fromHex("3A 01 61 7A 08 AA 80 80 04 03 0A 01 62"));
  EXPECT_EQ(earlyUse.decodedText, R"(model: "a" metriclogs { kwipSentMessage { guid: "b" } })");
#ifndef __clang__  // See QEL_CONSTINIT_STRING.
  EXPECT_THAT(earlyUse.unsetStrings, ::testing::Each(::testing::StrEq("")));
#endif
}

}  // namespace
}  // namespace qel::testing
