// What the keyboard and the mouse deliver, before any window sees it, and
// the source the dispatcher polls for it.
#pragma once

#include <cstdint>

namespace zt {

enum class InputKind : std::uint8_t {
  kKey,
  kMouse,
  // A notch of the mouse wheel over the pointer cell.
  kWheel,
  // The screen changed size: ScreenRows() and ScreenColumns() answer the
  // new size, and the screen's content is undefined until redrawn.
  kResize,
};

// What a mouse event reports that changed.
enum class MouseChange : std::uint8_t {
  kMoved,  // only the pointer cell (a move with or without buttons held)
  kLeftDown,
  kLeftUp,
  kRightDown,
  kRightUp,
};

// Mouse buttons as the mouse driver reports them.
inline constexpr std::uint8_t kMouseLeft = 0x01;
inline constexpr std::uint8_t kMouseRight = 0x02;

struct InputEvent {
  InputKind kind = InputKind::kKey;
  // kKey: the BIOS key code (scan code * 256 + character) and shift flags.
  std::uint16_t key = 0;
  std::uint8_t shift = 0;
  // kMouse and kWheel: the pointer cell (0-based).  kMouse: the buttons
  // held after the event and what changed.
  std::int16_t column = 0;
  std::int16_t row = 0;
  std::uint8_t buttons = 0;
  MouseChange change = MouseChange::kMoved;
  // kWheel: -1 for a notch up (away from the user), 1 for one down.
  std::int8_t notch = 0;

  static InputEvent keyEvent(std::uint16_t key, std::uint8_t shift = 0) {
    InputEvent event;
    event.key = key;
    event.shift = shift;
    return event;
  }
  static InputEvent mouseEvent(int column, int row, std::uint8_t buttons, MouseChange change) {
    InputEvent event;
    event.kind = InputKind::kMouse;
    event.column = static_cast<std::int16_t>(column);
    event.row = static_cast<std::int16_t>(row);
    event.buttons = buttons;
    event.change = change;
    return event;
  }
  static InputEvent wheelEvent(int column, int row, int notch) {
    InputEvent event;
    event.kind = InputKind::kWheel;
    event.column = static_cast<std::int16_t>(column);
    event.row = static_cast<std::int16_t>(row);
    event.notch = static_cast<std::int8_t>(notch < 0 ? -1 : 1);
    return event;
  }
  static InputEvent resizeEvent() {
    InputEvent event;
    event.kind = InputKind::kResize;
    return event;
  }
  bool operator==(const InputEvent&) const = default;
};

// A timeout that waits for as long as it takes an event to come.
inline constexpr int kWaitForInput = -1;

class InputSource {
 public:
  // The next event, waiting at most `timeoutMs` milliseconds for one (0:
  // do not wait; kWaitForInput: no bound).  False when none came.  Before
  // it waits, a source on a real screen makes what was drawn visible.
  virtual bool nextInput(InputEvent& event, int timeoutMs) = 0;
  // Descriptors whose becoming ready to read (bytes, their end, trouble)
  // ends a wait of nextInput as an event would, which then answers false;
  // they stand until the next call.  A source that never waits has no
  // need of them.
  virtual void setWakeDescriptors(const int* /*descriptors*/, int /*count*/) {}

 protected:
  virtual ~InputSource() = default;
};

}  // namespace zt
