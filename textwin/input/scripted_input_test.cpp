/*
 * Checks that queued events come back in order, that polls and waits are counted, and that a full
 * queue refuses further events.
 */
#include "textwin/input/scripted_input.h"

#include <gtest/gtest.h>

#include "textwin/input/keys.h"

namespace zt {
namespace {

TEST(ScriptedInputTest, PlaysBackInOrderAndCountsTheWaits) {
  ScriptedInput input;
  input.pushKey(kKeyEnter);
  input.pushClick(3, 4);
  InputEvent event;
  ASSERT_TRUE(input.nextInput(event, 0));
  EXPECT_EQ(event, InputEvent::keyEvent(kKeyEnter));
  ASSERT_TRUE(input.nextInput(event, 10));
  EXPECT_EQ(event, InputEvent::mouseEvent(3, 4, kMouseLeft, MouseChange::kLeftDown));
  ASSERT_TRUE(input.nextInput(event, 10));
  EXPECT_EQ(event.change, MouseChange::kLeftUp);
  EXPECT_FALSE(input.nextInput(event, 25));
  EXPECT_FALSE(input.nextInput(event, kWaitForInput));
  EXPECT_FALSE(input.nextInput(event, 5));
  // Three polls found an event and three found none. Only the empty ones count as waits: 25 + 5 =
  // 30 ms, with the endless one counted apart.
  EXPECT_EQ(input.polls(), 6);
  EXPECT_EQ(input.waitedMs(), 30);
  EXPECT_EQ(input.endlessWaits(), 1);
}

TEST(ScriptedInputTest, AFullQueueRefusesMore) {
  ScriptedInput input;
  for (int i = 0; i < ScriptedInput::kCapacity; ++i) ASSERT_TRUE(input.pushKey(kKeySpace));
  EXPECT_FALSE(input.pushKey(kKeyEsc));
  EXPECT_EQ(input.waiting(), ScriptedInput::kCapacity);
}

}  // namespace
}  // namespace zt
