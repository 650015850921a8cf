/*
 * Puts a text-mode desktop on an in-memory screen, feeds it from a queue of scripted input and
 * reads the results back from the screen's cells. The input calls only add to the queue; a window
 * sees an event when pump, runUntilIdle or a nested loop dispatches it. Colour scheme, event clock
 * and "not rewritten" sink are process-wide settings that the constructor replaces and the
 * destructor puts back, so the object has to outlive all use of the windows made under it.
 */
#include "testing/desktop/text_mode_desktop.h"

#include <memory>
#include <optional>
#include <utility>

#include "adapter/text/adapter_window.h"
#include "textwin/controls/control_classes.h"
#include "textwin/menus/window_manager.h"
#include "textwin/screen/screen.h"
#include "textwin/screen/screen_dump.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/input_poll.h"
#include "textwin/windows/window_lists.h"
#include "textwin/windows/window_system.h"

namespace zt::testing {
namespace {

// Longer than the double-click time of the poll.
constexpr std::uint32_t kTicksBetweenClicks = 10;
// Bounds runUntilIdle, so that a desktop which keeps producing input ends the loop instead of
// hanging the test.
constexpr int kIdlePassLimit = 10000;

}  // namespace

// input_ is given clock_, so clock_ has to stay declared before it in the class: members are
// constructed in the order of declaration, not in that of this list.
TextModeDesktop::TextModeDesktop(int rows, int columns) : screen_(rows, columns), input_(clock_) {
  installScreen(&screen_);
  schemeBefore_ = installColourScheme(&scheme_);
  clockBefore_ = setEventClock(&clock_);
  sinkBefore_ = setNotRewrittenSink(this);
  StartWindowSystem(&input_);
  InstallControlClasses();
  InstallMenuClasses();
}

TextModeDesktop::~TextModeDesktop() {
  // The shutdown frees the windows without closing them; the adapter's
  // records of them go first.
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) dropAdapterWindow(w);
  // Runs while this desktop's screen, scheme, clock and sink are still installed; they are taken
  // out afterwards, in the reverse of the order in which the constructor put them in.
  ShutdownWindowSystem();
  setNotRewrittenSink(sinkBefore_);
  setEventClock(clockBefore_);
  installColourScheme(schemeBefore_);
  installScreen(nullptr);
}

void TextModeDesktop::key(std::uint16_t code, std::uint8_t shift) {
  EXPECT_TRUE(input_.push(InputEvent::keyEvent(code, shift))) << "script full";
}

void TextModeDesktop::keyLater(std::uint16_t code, int looks) {
  input_.pushLate(InputEvent::keyEvent(code), looks);
}

void TextModeDesktop::altLetter(char letter) { key(altKey(usScanCode(letter)), kShiftAlt); }

void TextModeDesktop::type(const char* text) {
  for (const char* p = text; *p; ++p) {
    // The cast keeps a character above 127 from being sign-extended into the scan code's byte.
    // With scan code 0x1E for 'a' the key is 0x1E << 8 | 0x61 = 0x1E61.
    auto c = static_cast<std::uint8_t>(*p);
    key(static_cast<std::uint16_t>(usScanCode(*p) << 8 | c));
  }
}

void TextModeDesktop::press(int column, int row) {
  EXPECT_TRUE(input_.push(InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kLeftDown),
                          kTicksBetweenClicks))
      << "script full";
}

void TextModeDesktop::release(int column, int row) {
  EXPECT_TRUE(input_.push(InputEvent::mouseEvent(column, row, 0, MouseChange::kLeftUp)))
      << "script full";
}

void TextModeDesktop::click(int column, int row) {
  press(column, row);
  release(column, row);
}

void TextModeDesktop::clickWhenRead(std::function<bool(int& column, int& row)> locate) {
  // The two events are made long after this call has returned, and the release must land where the
  // press did. They share this cell, which stays empty until the press has found its place.
  auto cell = std::make_shared<std::optional<std::pair<int, int>>>();
  auto press = [cell, locate = std::move(locate)] {
    int column = 0;
    int row = 0;
    if (!locate(column, row)) {
      ADD_FAILURE() << "nothing to click on where the click was aimed";
      return InputEvent::mouseEvent(0, 0, 0, MouseChange::kMoved);
    }
    *cell = std::pair{column, row};
    return InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kLeftDown);
  };
  auto release = [cell] {
    // An empty cell means the press became a mere move, so no button goes up that never went down.
    if (!*cell) return InputEvent::mouseEvent(0, 0, 0, MouseChange::kMoved);
    auto [column, row] = **cell;
    return InputEvent::mouseEvent(column, row, 0, MouseChange::kLeftUp);
  };
  EXPECT_TRUE(input_.pushMade(press, kTicksBetweenClicks)) << "script full";
  EXPECT_TRUE(input_.pushMade(release)) << "script full";
}

void TextModeDesktop::resize(int rows, int columns) {
  // The size changes in an action queued just ahead of the event, so everything scripted earlier
  // still meets the old size.
  whenReached([this, rows, columns] { screen_.resize(rows, columns); });
  EXPECT_TRUE(input_.push(InputEvent::resizeEvent())) << "script full";
}

void TextModeDesktop::whenReached(std::function<void()> action) {
  EXPECT_TRUE(input_.pushAction(std::move(action))) << "script full";
}

void TextModeDesktop::pump(int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    // Happens only between the passes made here; a modal loop running inside DispatchEvents gets
    // no restart from this function until it returns.
    input_.restartPatience();
    DispatchEvents();
  }
}

void TextModeDesktop::runUntilIdle() {
  for (int pass = 0; pass < kIdlePassLimit; ++pass) {
    input_.restartPatience();
    DispatchEvents();
    // Tested after the pass, so even an empty script gets two passes: one in the loop and the one
    // below it.
    if (input_.waiting() == 0 && !InputWaiting()) break;
  }
  // What the last events posted.
  input_.restartPatience();
  DispatchEvents();
}

std::string TextModeDesktop::rowText(int row) const {
  std::string text = dump(0, row, screen_.columns() - 1, row);
  text.pop_back();
  return text;
}

std::string TextModeDesktop::cellText(int column, int row, int count) const {
  // The right edge is inclusive: 3 cells from column 5 are columns 5 to 7. The dump ends the row
  // with a line feed, which is cut off.
  std::string text = dump(column, row, column + count - 1, row);
  text.pop_back();
  return text;
}

std::string TextModeDesktop::dump(int left, int top, int right, int bottom, bool colours) const {
  return dumpScreen(screen_, left, top, right, bottom, colours);
}

std::uint8_t TextModeDesktop::character(int column, int row) const {
  return cellCharacter(screen_.cell(column, row));
}

int TextModeDesktop::foreground(int column, int row) const {
  return attributeForeground(cellAttribute(screen_.cell(column, row)));
}

int TextModeDesktop::background(int column, int row) const {
  // The background is the attribute's high four bits: 0x1F gives 1.
  return cellAttribute(screen_.cell(column, row)) >> 4 & 0x0F;
}

void TextModeDesktop::write(const char* line) {
  std::string text(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  notRewritten_.push_back(text);
}

}  // namespace zt::testing
