/*
 * Drives the text-mode window system from a test, with its own screen, colour scheme, clock and
 * input script in place of the installed ones. Calls such as key, click and resize only queue
 * events; windows react once pump or runUntilIdle dispatches them. The test then reads the outcome
 * back from the screen's cells.
 */
#include "testing/desktop/headless_desktop.h"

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
constexpr int kIdlePassLimit = 10000;

}  // namespace

// Each installer hands back what was in place before, kept for the destructor. Screen, scheme and
// clock are set before the window system starts, and the classes are registered after it.
HeadlessDesktop::HeadlessDesktop(int rows, int columns) : screen_(rows, columns), input_(clock_) {
  installScreen(&screen_);
  schemeBefore_ = installColourScheme(&scheme_);
  clockBefore_ = setEventClock(&clock_);
  sinkBefore_ = setNotRewrittenSink(this);
  StartWindowSystem(&input_);
  InstallControlClasses();
  InstallMenuClasses();
}

// Undoes the constructor in reverse. The loop reads cNext after dropAdapterWindow, so that call
// must leave the window itself alive.
HeadlessDesktop::~HeadlessDesktop() {
  // The shutdown frees the windows without closing them; the adapter's
  // records of them go first.
  for (TextWindow* w = FirstCreated(); w; w = w->cNext) dropAdapterWindow(w);
  ShutdownWindowSystem();
  setNotRewrittenSink(sinkBefore_);
  setEventClock(clockBefore_);
  installColourScheme(schemeBefore_);
  installScreen(nullptr);
}

void HeadlessDesktop::key(std::uint16_t code, std::uint8_t shift) {
  EXPECT_TRUE(input_.push(InputEvent::keyEvent(code, shift))) << "script full";
}

// The late key sits outside the queue in a single slot, so a second call replaces the first. With
// looks at 2, two empty looks pass and the third gets the key.
void HeadlessDesktop::keyLater(std::uint16_t code, int looks) {
  input_.pushLate(InputEvent::keyEvent(code), looks);
}

void HeadlessDesktop::altLetter(char letter) { key(altKey(usScanCode(letter)), kShiftAlt); }

// Puts the scan code in the high byte and the character in the low one: '1', with scan code 0x02,
// becomes 0x0231.
void HeadlessDesktop::type(const char* text) {
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<std::uint8_t>(*p);
    key(static_cast<std::uint16_t>(usScanCode(*p) << 8 | c));
  }
}

void HeadlessDesktop::press(int column, int row) {
  EXPECT_TRUE(input_.push(InputEvent::mouseEvent(column, row, kMouseLeft, MouseChange::kLeftDown),
                          kTicksBetweenClicks))
      << "script full";
}

void HeadlessDesktop::release(int column, int row) {
  EXPECT_TRUE(input_.push(InputEvent::mouseEvent(column, row, 0, MouseChange::kLeftUp)))
      << "script full";
}

void HeadlessDesktop::click(int column, int row) {
  press(column, row);
  release(column, row);
}

// Takes two places in the script: events queued earlier still meet the old size, and the screen
// has changed by the time the resize event is read.
void HeadlessDesktop::resize(int rows, int columns) {
  whenReached([this, rows, columns] { screen_.resize(rows, columns); });
  EXPECT_TRUE(input_.push(InputEvent::resizeEvent())) << "script full";
}

// The action runs inside a later dispatch, so whatever it captures by reference must live until
// then.
void HeadlessDesktop::whenReached(std::function<void()> action) {
  EXPECT_TRUE(input_.pushAction(std::move(action))) << "script full";
}

void HeadlessDesktop::pump(int passes) {
  for (int pass = 0; pass < passes; ++pass) {
    input_.restartPatience();
    DispatchEvents();
  }
}

void HeadlessDesktop::runUntilIdle() {
  for (int pass = 0; pass < kIdlePassLimit; ++pass) {
    input_.restartPatience();
    DispatchEvents();
    // A key from keyLater does not count as waiting, so the loop can end before it arrives.
    if (input_.waiting() == 0 && !InputWaiting()) break;
  }
  // What the last events posted.
  input_.restartPatience();
  DispatchEvents();
}

std::string HeadlessDesktop::rowText(int row) const {
  std::string text = dump(0, row, screen_.columns() - 1, row);
  text.pop_back();
  return text;
}

// The right edge is inclusive: 3 cells from column 5 are columns 5 to 7.
std::string HeadlessDesktop::cellText(int column, int row, int count) const {
  std::string text = dump(column, row, column + count - 1, row);
  text.pop_back();
  return text;
}

std::string HeadlessDesktop::dump(int left, int top, int right, int bottom, bool colours) const {
  return dumpScreen(screen_, left, top, right, bottom, colours);
}

std::uint8_t HeadlessDesktop::character(int column, int row) const {
  return cellCharacter(screen_.cell(column, row));
}

int HeadlessDesktop::foreground(int column, int row) const {
  return attributeForeground(cellAttribute(screen_.cell(column, row)));
}

// The background is the attribute's high four bits: 0x1F gives 1.
int HeadlessDesktop::background(int column, int row) const {
  return cellAttribute(screen_.cell(column, row)) >> 4 & 0x0F;
}

void HeadlessDesktop::write(const char* line) {
  std::string text(line);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  notRewritten_.push_back(text);
}

}  // namespace zt::testing
