// Dialog items: their windows, their texts, and the control messages the
// text-mode controls understand.
#include <cstring>

#include "adapter/text/adapter_window.h"
#include "adapter/text/message_box.h"
#include "adapter/windows_interface.h"
#include "support/char_buf.h"
#include "support/string_utils.h"
#include "system/directory_entries.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/text_box.h"
#include "textwin/dirlist/directory_list.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/window_class_table.h"

using namespace zt;

namespace {

// Null when the handle is dead, the window is not a dialog or no control has the id, so callers
// need one check for all three.
TextWindow* itemControl(HWND dialog, int id) {
  TextWindow* window = liveWindow(dialog);
  if (!window || !IsOfClass(window, CLASS_DIALOG)) return nullptr;
  return DialogControl(window, static_cast<std::uint16_t>(id));
}

// Copies at most size - 1 characters, cut at the first line end.
void copyLine(const char* text, int length, LPSTR buffer, int size) {
  // With no room for even the zero nothing is written; otherwise the buffer always ends in one. A
  // size of 7 takes at most 6 characters. The length is tested before the character, so the text
  // needs no zero of its own within that length.
  if (!buffer || size <= 0) return;
  int n = 0;
  while (n < size - 1 && n < length && text[n] && text[n] != '\n') {
    buffer[n] = text[n];
    ++n;
  }
  buffer[n] = '\0';
}

void redraw(TextWindow* control) { SendEvent(control, EV_DRAW); }

// The control's text with line `index` replaced: removed (`insert` null)
// or with `insert` and a line end put in front of it.
void spliceLine(TextWindow* control, int index, const char* insert) {
  // The caller has made sure that the index names a line; the entry after it is read as well, so
  // the table must reach one past the last line. In "a\nb\nc\n", index 1 gives start 2 and end 4:
  // removing leaves "a\nc\n", and inserting "x" gives "a\nx\nb\nc\n".
  int start = control->lineTable[index];
  int end = control->lineTable[index + 1];
  const char* text = control->text.data();
  CharBuf spliced(static_cast<std::uint16_t>(textLength(control->text) + 1));
  std::memcpy(spliced.data(), text, static_cast<std::size_t>(start));
  // Ends the copied front part, so that appendText continues from there.
  spliced.data()[start] = '\0';
  if (insert) {
    appendText(spliced, insert);
    appendText(spliced, "\n");
    appendText(spliced, text + start);
  } else {
    appendText(spliced, text + end);
  }
  // Sent, not posted, because the buffer is gone when this function returns.
  SendEvent(control, EV_SET_TEXT, reinterpret_cast<EventArg>(spliced.data()));
}

LRESULT sendListMessage(TextWindow* control, UINT message, WPARAM wParam, LPARAM lParam) {
  // Narrowing to 16 bits brings an index of -1 back from its large unsigned form.
  auto index = static_cast<std::int16_t>(wParam);
  bool inside = index >= 0 && index < control->lineCount;
  switch (message) {
    case LB_INSERTSTRING:
      if (inside) {
        spliceLine(control, index, reinterpret_cast<const char*>(lParam));
      } else {
        // An index outside the list, -1 included, appends.
        SendEvent(control, EV_ADD_TEXT, lParam);
      }
      redraw(control);
      return 0;
    case LB_DELETESTRING:
      if (inside) spliceLine(control, index, nullptr);
      redraw(control);
      return 0;
    case LB_ADDSTRING:
      SendEvent(control, EV_ADD_TEXT, lParam);
      redraw(control);
      return 0;
    case LB_GETCURSEL:
      return control->selection;
    case LB_GETTEXT: {
      int length = 0;
      const char* line = LineText(control, index, &length);
      auto* buffer = reinterpret_cast<char*>(lParam);
      // LB_GETTEXT brings no buffer size, so the write is bounded by the line alone. The caller
      // has to provide as many bytes as LB_GETTEXTLEN answers. An index without a line gives an
      // empty string.
      if (buffer) copyLine(line ? line : "", length, buffer, length + 1);
      return 0;
    }
    case LB_GETTEXTLEN:
      // Room for the longest line and its zero; the index is ignored, so one buffer fits every
      // line.
      return control->longestLine + 1;
    case LB_GETCOUNT:
      return control->lineCount;
    default:  // LB_SETTOPINDEX
      if (inside) control->firstLine = static_cast<std::uint16_t>(index);
      redraw(control);
      return 0;
  }
}

// Has to match the cases of sendListMessage, whose default branch takes any other number let
// through here for LB_SETTOPINDEX.
bool isListMessage(UINT message) {
  switch (message) {
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_ADDSTRING:
    case LB_GETCURSEL:
    case LB_GETTEXT:
    case LB_GETTEXTLEN:
    case LB_GETCOUNT:
    case LB_SETTOPINDEX:
      return true;
    default:
      return false;
  }
}

bool isButton(const TextWindow* control) {
  return IsOfClass(control, CLASS_BUTTON) || IsOfClass(control, CLASS_CHECK_BOX);
}

void setCheck(TextWindow* control, WPARAM state) {
  // The check is kept in the dialog's item, not in the window, so the control has to be redrawn to
  // show it.
  if (DialogItem* item = ControlItem(control)) item->value = static_cast<std::int16_t>(state);
  redraw(control);
}

LRESULT checkOf(const TextWindow* control) {
  const DialogItem* item = ControlItem(control);
  return item ? item->value : 0;
}

// The plain file attribute bits pass through unchanged, while the drive and exclusive bits are
// exchanged for the list's own flags.
unsigned listAttributes(UINT attributes) {
  unsigned list = attributes & kListAttributeBits;
  if (attributes & DDL_DRIVES) list |= kListPlaces;
  if (attributes & DDL_EXCLUSIVE) list |= kListOnlyRequested;
  return list;
}

}  // namespace

HWND GetDlgItem(HWND dialog, int id) { return handleOf(itemControl(dialog, id)); }

// The answer is 0 in every case, so a caller has to take the length from the buffer.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  TextWindow* control = itemControl(dialog, id);
  if (!control) {
    // Clears what the caller had in the buffer, so old text is not mistaken for the item's.
    copyLine("", 0, buffer, size);
    return 0;
  }
  const DialogItem* item = ControlItem(control);
  // A push button's text is its item's label. That ends in a zero, so passing size as the length
  // leaves the buffer as the only other limit.
  if (control->windowClass == CLASS_BUTTON && item && item->label) {
    copyLine(item->label, size, buffer, size);
  } else {
    copyLine(control->text.data(), control->text.capacity(), buffer, size);
  }
  return 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  TextWindow* control = itemControl(dialog, id);
  if (!control) return;
  // Two more than the text, for the line end and the zero.
  CharBuf line(static_cast<std::uint16_t>(std::strlen(text) + 2));
  line.data()[0] = '\0';
  appendText(line, text);
  appendText(line, "\n");
  SendEvent(control, EV_SET_TEXT, reinterpret_cast<EventArg>(line.data()));
  // Posted, so the dialog learns of the change only after this call.
  PostEvent(control->parent, EV_TEXT_CHANGED, id);
  SendEvent(control, EV_SHOW);
}

// Control messages share their numbers between classes, as LB_ADDSTRING
// and BM_SETCHECK share WM_USER + 1: the class of the control that
// receives one says which it is.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  bool listMessage = isListMessage(message);
  bool buttonMessage = message == BM_SETCHECK || message == BM_GETCHECK;
  TextWindow* control = itemControl(dialog, id);
  // A known message to a missing control is quietly answered with 0. An unknown one goes on to the
  // warning box, control or not.
  if (!control && (listMessage || buttonMessage)) return 0;
  if (control && listMessage && IsOfClass(control, CLASS_LIST)) {
    return sendListMessage(control, message, wParam, lParam);
  }
  if (control && buttonMessage && isButton(control)) {
    if (message == BM_GETCHECK) return checkOf(control);
    setCheck(control, wParam);
    return 0;
  }
  // Also reached when the number does not suit the control, such as LB_GETCOUNT sent to a check
  // box.
  showMessageBox("WARNING", "SendDlgItemMessage not rewritten.");
  return 0;
}

int DlgDirList(HWND dialog, LPSTR path, int listId, int staticId, UINT attributes) {
  TextWindow* window = liveWindow(dialog);
  if (!window || !IsOfClass(window, CLASS_DIALOG)) return 0;
  FillDirectoryList(window, path, static_cast<std::uint16_t>(listId),
                    static_cast<std::uint16_t>(staticId), listAttributes(attributes));
  return 0;
}

// A bracketed line names a directory or a place: its name without the
// brackets, ended by "/", and the answer 1.  A file name answers 0.
BOOL DlgDirSelectEx(HWND dialog, LPSTR buffer, int size, int listId) {
  // Emptied first, so the early returns below leave an empty string.
  copyLine("", 0, buffer, size);
  TextWindow* control = itemControl(dialog, listId);
  if (!control || control->selection < 0) return 0;
  int length = 0;
  const char* line = LineText(control, control->selection, &length);
  if (!line) return 0;
  if (line[0] != '[') {
    copyLine(line, length, buffer, size);
    return 0;
  }
  const char* close =
      static_cast<const char*>(std::memchr(line, ']', static_cast<std::size_t>(length)));
  // For "[src]" the bracket is at 4, so inner is 3 and the name becomes "src/". Without a closing
  // bracket everything after the first character counts.
  int inner = close ? static_cast<int>(close - line) - 1 : length - 1;
  CharBuf name(static_cast<std::uint16_t>(inner + 2));
  copyLine(line + 1, inner, name.data(), inner + 1);
  // Testing for 0 first keeps the index from becoming -1. A name that already ends in "/" does not
  // get a second one.
  if (inner == 0 || name.data()[inner - 1] != '/') appendText(name, "/");
  copyLine(name.data(), textLength(name), buffer, size);
  return 1;
}
