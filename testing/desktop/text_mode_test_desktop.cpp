// The test desktop on the text-mode window system: keys go in as the BIOS
// codes the terminal's decoder reads, so that the text-mode key path runs,
// and what a window shows is read from the screen cells it covers.
#include "testing/desktop/text_mode_test_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adapter/text/adapter_window.h"
#include "support/text_colours.h"
#include "support/utf8.h"
#include "testing/desktop/bios_keys.h"
#include "textwin/controls/dialog.h"
#include "textwin/windows/window_class_table.h"
#include "textwin/windows/window_lists.h"

namespace zt::testing {
namespace {

// The ending that unsupportedCalls cuts off to leave the bare name of the call.
constexpr char kNotCarriedOut[] = " not rewritten.";

bool isDialog(const TextWindow* window) { return IsOfClass(window, CLASS_DIALOG); }

// The application's windows and the dialogs; menus and controls are not
// windows of the interface's here.
bool isListedWindow(const TextWindow* window) {
  return IsShown(window) && (window->windowClass == CLASS_FRAME ||
                             window->windowClass == CLASS_DOCUMENT || isDialog(window));
}

// Searches from the top of the stack downwards, so the first match is the frontmost shown dialog;
// null if there is none.
TextWindow* topDialogWindow() {
  for (TextWindow* w = StackTop(); w; w = w->zPrev)
    if (isDialog(w) && IsShown(w)) return w;
  return nullptr;
}

// The first shown control of the dialog on top that `wanted` takes, given
// each item and the number of list boxes before it.
const DialogItem* topDialogItem(
    const std::function<bool(const DialogItem& item, int lists)>& wanted) {
  const TextWindow* dialog = topDialogWindow();
  if (!dialog) return nullptr;
  // The cast relies on the window being of the dialog class, which topDialogWindow has checked.
  const auto* description = static_cast<const DialogDescription*>(dialog->descriptor);
  int lists = 0;
  for (int i = 0; i < description->itemCount; ++i) {
    const DialogItem& item = description->items[i];
    if (item.control && IsShown(item.control) && wanted(item, lists)) return &item;
    // Counted after the test, so the first list box is offered with 0 and the second with 1.
    // Hidden list boxes count too, which keeps a list's number the same whether or not those
    // before it are shown.
    if (item.itemClass == CLASS_LIST) ++lists;
  }
  return nullptr;
}

std::string withoutTrailingBlanks(std::string text) {
  // For a text of blanks only the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

ControlKind kindOf(int itemClass) {
  switch (itemClass) {
    case CLASS_STATIC:
      return ControlKind::kStatic;
    case CLASS_BUTTON:
      return ControlKind::kButton;
    case CLASS_CHECK_BOX:
      return ControlKind::kCheckBox;
    case CLASS_EDIT:
      return ControlKind::kEdit;
    case CLASS_LIST:
      return ControlKind::kList;
    default:
      return ControlKind::kOther;
  }
}

// A hot key's "&" left out; "&&" is one "&".
std::string withoutHotKeyMarks(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps over the mark and takes the next character as it is: "&Ok" becomes "Ok" and "a&&b"
    // becomes "a&b". A single "&" at the very end has nothing to mark and is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // A non-blank exists here, so the second search cannot fail. For "  Ok " the first is at 2 and
  // the last at 3, giving 3 - 2 + 1 = 2 characters.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// What a control reads.  A push button keeps its label centred in blanks
// of its width, with the "&" of its hot key; a static keeps the text it
// shows, but a centred one keeps its "&"s, in blanks of its width; the
// text controls end their lines with line feeds.
std::string shownText(const DialogItem& item) {
  if (item.itemClass == CLASS_LIST) return "";
  if (item.itemClass == CLASS_BUTTON || item.itemClass == CLASS_CHECK_BOX)
    return trimmed(withoutHotKeyMarks(item.label ? item.label : ""));
  std::string text = item.control ? item.control->text.data() : "";
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Edit fields and statics that are not centred are returned as they stand, blanks and "&"s
  // included, because those may be part of the content.
  if (item.itemClass != CLASS_STATIC || !(item.flags & kItemCentred)) return text;
  return trimmed(item.flags & kItemLiteral ? text : withoutHotKeyMarks(text));
}

}  // namespace

TestDesktop::TestDesktop() : backend_(std::make_unique<Backend>()) {
  // All 256 keys are set to up, so that no key held in an earlier test carries over into this one.
  BYTE up[256] = {};
  SetKeyboardState(up);
}

// Defaulted here and not in the class, because destroying the unique_ptr needs the complete
// Backend type.
TestDesktop::~TestDesktop() = default;

void TestDesktop::key(WPARAM virtualKey, unsigned held) {
  std::optional<BiosKey> bios = biosKeyOf(virtualKey, held);
  // A key without a BIOS code fails the test and queues nothing; the rest of the script still
  // runs.
  if (!bios) {
    ADD_FAILURE() << "no text-mode key for virtual key " << virtualKey << " with " << held;
    return;
  }
  backend_->desktop.key(bios->code, bios->shift);
}

void TestDesktop::type(const char* text) { backend_->desktop.type(text); }

void TestDesktop::clickControl(std::string_view text) {
  // The text is copied into the closure, since the view may be gone by the time the press is read.
  // The control is looked up only then, so the dialog need not exist yet when the click is queued.
  backend_->desktop.clickWhenRead([text = std::string(text)](int& column, int& row) {
    const DialogItem* item = topDialogItem([&](const DialogItem& candidate, int) {
      return candidate.itemClass != CLASS_LIST && shownText(candidate) == text;
    });
    if (!item) return false;
    // The middle of the control's top row: edges 10 and 15 give column 12. The first shown control
    // with this text wins if several share it.
    column = (item->control->left + item->control->right) / 2;
    row = item->control->top;
    return true;
  });
}

// Both numbers count from 0, and `index` counts from the start of the list, not from its first
// visible line.
void TestDesktop::clickListItem(int list, int index) {
  backend_->desktop.clickWhenRead([list, index](int& column, int& row) {
    const DialogItem* item = topDialogItem([&](const DialogItem& candidate, int lists) {
      return candidate.itemClass == CLASS_LIST && lists == list;
    });
    if (!item) return false;
    const TextWindow* box = item->control;
    // The list is not scrolled to reach an item: one above the visible part, or past the end,
    // counts as not found and fails the test.
    if (index < box->firstLine || index >= box->lineCount) return false;
    TextRect client = ClientRect(box);
    column = client.left;
    row = client.top + index - box->firstLine;
    return row <= client.bottom;
  });
}

void TestDesktop::whenReached(std::function<void()> action) {
  backend_->desktop.whenReached(std::move(action));
}

void TestDesktop::keyAfterLooks(WPARAM virtualKey, int looks) {
  std::optional<BiosKey> bios = biosKeyOf(virtualKey, 0);
  if (!bios) {
    ADD_FAILURE() << "no text-mode key for virtual key " << virtualKey;
    return;
  }
  backend_->desktop.keyLater(bios->code, looks);
}

void TestDesktop::runUntilIdle() { backend_->desktop.runUntilIdle(); }

// The clock's ticks are 1/18.2 s; a part of one counts as a whole.
void TestDesktop::passTime(int milliseconds) {
  // Adding 9999 before dividing rounds up: 1 ms gives 10181 / 10000 = 1 tick, 1000 ms gives 191999
  // / 10000 = 19, and 0 stays 0. The product is taken in 64 bits because 32 would overflow at
  // about 23.6 million ms.
  backend_->desktop.clock().advanceTicks(static_cast<std::uint32_t>(
      (std::uint64_t{static_cast<std::uint32_t>(milliseconds)} * 182 + 9999) / 10000));
}

int TestDesktop::lastWaitMs() const { return backend_->desktop.lastWaitMs(); }

int TestDesktop::waitingInput() const { return backend_->desktop.waitingInput(); }

std::vector<HWND> TestDesktop::windows() const {
  std::vector<HWND> shown;
  // Goes from the bottom of the stack to the top, so the frontmost window is last in the result.
  for (TextWindow* w = StackBottom(); w; w = w->zNext)
    if (isListedWindow(w)) shown.push_back(handleOf(w));
  return shown;
}

HWND TestDesktop::topDialog() const { return handleOf(topDialogWindow()); }

// Gives one byte per cell, the code-page character, so an offset in a row is also a column;
// clientRowText gives UTF-8 instead. A window that is not live, or a dialog, yields no rows.
std::vector<std::string> TestDesktop::clientRows(HWND window) const {
  const TextWindow* shown = liveWindow(window);
  if (!shown || isDialog(shown)) return {};
  const MemoryScreen& screen = backend_->desktop.screen();
  TextRect client = ClientRect(shown);
  // The client edges are inclusive, and a window may reach past the screen: on 80 columns nothing
  // beyond column 79 is read.
  int right = std::min<int>(client.right, screen.columns() - 1);
  int bottom = std::min<int>(client.bottom, screen.rows() - 1);
  std::vector<std::string> rows;
  for (int row = client.top; row <= bottom; ++row) {
    std::string text;
    for (int column = client.left; column <= right; ++column)
      text += static_cast<char>(cellCharacter(screen.cell(column, row)));
    rows.push_back(withoutTrailingBlanks(text));
  }
  return rows;
}

std::string TestDesktop::clientRowText(HWND window, int row) const {
  const TextWindow* shown = liveWindow(window);
  if (!shown || isDialog(shown) || row < 0) return {};
  const MemoryScreen& screen = backend_->desktop.screen();
  TextRect client = ClientRect(shown);
  int screenRow = client.top + row;
  if (screenRow > client.bottom || screenRow >= screen.rows()) return {};
  int right = std::min<int>(client.right, screen.columns() - 1);
  std::string text;
  for (int column = client.left; column <= right; ++column) {
    Cell cell = screen.cell(column, screenRow);
    // A continuation cell belongs to the glyph before it; without the skip a wide glyph would add
    // something twice.
    if (cellShape(cell) == CellShape::kContinuation) continue;
    // Room for a glyph and its mark, each at most 4 bytes in UTF-8.
    char bytes[8];
    int length = encodeUtf8(cellGlyph(cell), bytes);
    if (cellMark(cell) != 0) length += encodeUtf8(cellMark(cell), bytes + length);
    text.append(bytes, static_cast<std::size_t>(length));
  }
  return withoutTrailingBlanks(text);
}

// The attribute TextOut gives text drawn in the selection colours.
std::string TestDesktop::highlightedCells(HWND window, int row) const {
  const TextWindow* shown = liveWindow(window);
  if (!shown || isDialog(shown) || row < 0) return {};
  const MemoryScreen& screen = backend_->desktop.screen();
  TextRect client = ClientRect(shown);
  int screenRow = client.top + row;
  if (screenRow > client.bottom || screenRow >= screen.rows()) return {};
  auto nearest = [](COLORREF colour) {
    return NearestTextColour(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  };
  // The system colours go through the same reduction to text colours as drawn text, since a cell's
  // attribute can only be compared with another attribute.
  const std::uint8_t selected = makeAttribute(nearest(GetSysColor(COLOR_HIGHLIGHTTEXT)),
                                              nearest(GetSysColor(COLOR_HIGHLIGHT)));
  int right = std::min<int>(client.right, screen.columns() - 1);
  std::string marks;
  for (int column = client.left; column <= right; ++column)
    marks += cellAttribute(screen.cell(column, screenRow)) == selected ? '^' : ' ';
  return withoutTrailingBlanks(marks);
}

// Lists the items in the order of the dialog's description, hidden ones included, unlike the
// search that the clicks use.
std::vector<ShownControl> TestDesktop::controls(HWND dialog) const {
  const TextWindow* window = liveWindow(dialog);
  if (!window || !isDialog(window)) return {};
  const auto* description = static_cast<const DialogDescription*>(window->descriptor);
  std::vector<ShownControl> shown;
  for (int i = 0; i < description->itemCount; ++i) {
    const DialogItem& item = description->items[i];
    shown.push_back({item.id, kindOf(item.itemClass), shownText(item)});
  }
  return shown;
}

int TestDesktop::beeps() const { return backend_->desktop.screen().bells(); }

std::vector<std::string> TestDesktop::unsupportedCalls() const {
  std::vector<std::string> names;
  // Each line is copied, so that cutting it leaves the desktop's own record whole.
  for (std::string line : backend_->desktop.notRewritten()) {
    // sizeof counts the closing zero, hence the - 1: the ending is 15 characters, and "ShowWindow
    // not rewritten." goes from 25 to the 10 of "ShowWindow". A line without the ending is passed
    // on unchanged.
    if (line.ends_with(kNotCarriedOut)) line.resize(line.size() - (sizeof kNotCarriedOut - 1));
    names.push_back(line);
  }
  return names;
}

}  // namespace zt::testing
