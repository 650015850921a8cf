// Dialogs from in-memory templates, their controls' messages, and the
// directory lists.  A modal dialog runs the message loop nested until
// EndDialog; a modeless one lives until DestroyWindow.
#include <strings.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <cstring>

#include "adapter/dialog_template_reader.h"
#include "adapter/qt/dialog_widgets.h"
#include "adapter/qt/display_text.h"
#include "adapter/qt/layer_internals.h"
#include "adapter/qt/message_queue.h"
#include "adapter/qt/window_record.h"
#include "adapter/windows_interface.h"
#include "support/string_collection.h"
#include "system/directory_entries.h"
#include "system/environment.h"
#include "system/place_list.h"

using namespace zt;
using namespace zt::qt;

namespace {

// What one directory list may hold, in bytes of text.
constexpr std::size_t kListBudget = std::size_t{4} << 20;

// Copies at most size - 1 bytes and then writes the terminator, so a size of 2 turns "42" into
// "4". A null buffer or a size below 1 writes nothing; that test has to come first, because size -
// 1 would turn into a huge count once cast to std::size_t.
void copyText(const std::string& text, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return;
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Looks through the direct children in list order, so the first of two controls with the same id
// answers. A control already on its way out is passed over, and a stale dialog handle gives null
// like an unknown id.
WindowRecord* itemOf(HWND dialog, int id) {
  WindowRecord* record = liveRecord(dialog);
  if (!record) return nullptr;
  for (WindowRecord* child : record->children) {
    if (child->id == id && !child->destroying) return child;
  }
  return nullptr;
}

// window() climbs from a child to its top-level widget, so the new dialog has a real window as its
// Qt parent. Without an owner the dialog has none.
QWidget* ownerWidget(WindowRecord* owner) {
  return owner && owner->widget ? owner->widget->window() : nullptr;
}

// Builds the record, the widget and the controls, but neither sends WM_INITDIALOG nor shows
// anything; both callers do that next. The template is checked before addRecord, so a null answer
// leaves no half-made record behind. The block stays locked until the last control has been read.
WindowRecord* makeDialog(HGLOBAL dialogTemplate, HWND parent, DLGPROC procedure, bool modal) {
  const void* bytes = GlobalLock(dialogTemplate);
  if (!bytes) return nullptr;
  DialogTemplateReader reader(bytes, GlobalSize(dialogTemplate));
  if (!reader.valid()) {
    GlobalUnlock(dialogTemplate);
    return nullptr;
  }
  const TemplateHeader& header = reader.header();
  WindowRecord* owner = liveRecord(parent);
  WindowRecord* record = addRecord(WindowKind::kDialog, owner);
  record->dialogProcedure = procedure;
  record->modal = modal;
  record->style = header.style;
  record->text = header.caption;
  auto* dialog = new DialogWidget(record, ownerWidget(owner));
  record->widget = dialog;
  record->client = dialog;
  bindWidget(dialog, record);
  dialog->setWindowTitle(shownText(record->text));
  // The header counts in dialog units. With base units of 8 by 16, a template of 200 by 140
  // becomes 200 * 8 / 4 = 400 by 140 * 16 / 8 = 280 pixels.
  QRect place = pixelsOf(header.x, header.y, header.cx, header.cy);
  // Placed in the owner's client area, as the template says.
  QPoint origin =
      owner && topWidgetOf(owner) ? topWidgetOf(owner)->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  dialog->setFixedSize(place.size());
  dialog->move(origin + place.topLeft());
  TemplateControl control;
  while (reader.next(control)) makeControl(record, control);
  GlobalUnlock(dialogTemplate);
  linkMnemonics(record);
  return record;
}

// The first control the user can type into or press.
void focusFirstControl(WindowRecord* dialog) {
  // Goes by the order of the children, skipping disabled controls and those without WS_TABSTOP. If
  // none fits, the focus is left as it was.
  for (WindowRecord* child : dialog->children) {
    if (child->widget && (child->style & WS_TABSTOP) && child->widget->isEnabled()) {
      child->widget->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

// Answers false when the procedure destroyed the dialog while handling WM_INITDIALOG. The handle
// is taken beforehand because the record may be gone by then. The procedure's own answer is not
// used: if the dialog has a focus widget afterwards it is kept, otherwise the first suitable
// control gets the focus.
bool initialise(WindowRecord* record, LPARAM parameter) {
  HWND handle = handleOf(record);
  callProcedure(record, WM_INITDIALOG, 0, parameter);
  if (!liveRecord(handle)) return false;
  QWidget* focus = record->widget ? record->widget->focusWidget() : nullptr;
  if (!focus) focusFirstControl(record);
  return true;
}

// An index below 0 or past the end appends. The bytes go into items and their shown form into the
// widget at the same row; the two must stay parallel, since later messages use one index for both.
int insertItem(WindowRecord* list, int index, const char* text) {
  auto& items = list->items;
  std::string item = text ? text : "";
  if (index < 0 || index > static_cast<int>(items.size())) index = static_cast<int>(items.size());
  items.insert(items.begin() + index, item);
  auto* widget = static_cast<QListWidget*>(list->widget.data());
  QSignalBlocker quiet(widget);
  widget->insertItem(index, listItemText(list, item));
  return index;
}

// Needs items already in order without regard to case. A line equal to one already there goes
// after it: "fig" into "Apple", "pear" gets index 1, and so would a second "apple".
int sortedPlace(const WindowRecord* list, const char* text) {
  const auto& items = list->items;
  auto at = std::upper_bound(items.begin(), items.end(), std::string(text ? text : ""),
                             [](const std::string& a, const std::string& b) {
                               return strcasecmp(a.c_str(), b.c_str()) < 0;
                             });
  return static_cast<int>(at - items.begin());
}

LRESULT listMessage(WindowRecord* list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* widget = static_cast<QListWidget*>(list->widget.data());
  auto& items = list->items;
  // The signed type of the same width turns a WPARAM of -1 back into -1, which then counts as
  // outside the list.
  auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  bool inside = index >= 0 && index < static_cast<int>(items.size());
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case LB_ADDSTRING:
      // The style decides the place: a sorted list searches for it, any other passes -1 and so
      // appends.
      return insertItem(list, (list->style & LBS_SORT) ? sortedPlace(list, text) : -1, text);
    case LB_INSERTSTRING:
      // Does not look at LBS_SORT. An index outside the list, -1 included, appends, so inserting
      // at -1 into three lines answers 3.
      return insertItem(list, inside ? index : -1, text);
    case LB_DELETESTRING: {
      if (!inside) return LB_ERR;
      items.erase(items.begin() + index);
      QSignalBlocker quiet(widget);
      // takeItem gives the item up to the caller, so it must be deleted here. The answer is the
      // number of lines left.
      delete widget->takeItem(index);
      return static_cast<LRESULT>(items.size());
    }
    case LB_GETCURSEL:
      return selectedRow(widget) >= 0 ? selectedRow(widget) : LB_ERR;
    case LB_GETTEXT:
      // The message carries no buffer size, so the caller must provide LB_GETTEXTLEN + 1 bytes.
      // For "middle" that means 7 bytes written and an answer of 6.
      if (!inside || !lParam) return LB_ERR;
      std::memcpy(reinterpret_cast<char*>(lParam), items[static_cast<std::size_t>(index)].c_str(),
                  items[static_cast<std::size_t>(index)].size() + 1);
      return static_cast<LRESULT>(items[static_cast<std::size_t>(index)].size());
    case LB_GETTEXTLEN:
      return inside ? static_cast<LRESULT>(items[static_cast<std::size_t>(index)].size()) : LB_ERR;
    case LB_GETCOUNT:
      return static_cast<LRESULT>(items.size());
    case LB_SETTOPINDEX:
      if (!inside) return LB_ERR;
      widget->scrollToItem(widget->item(index), QAbstractItemView::PositionAtTop);
      return 0;
    default:
      return 0;
  }
}

LRESULT editMessage(WindowRecord* edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* widget = static_cast<QLineEdit*>(edit->widget.data());
  switch (message) {
    case EM_LIMITTEXT:
      edit->textLimit = static_cast<int>(wParam);
      // A limit of 0 gives the widget 32767, QLineEdit's own default, while textLimit keeps the 0
      // that was asked for.
      widget->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
      return 0;
    case EM_GETSEL: {
      // Without a selection both words hold the cursor position. Four characters selected from
      // position 2 answer 2 in the low word and 6 in the high one.
      int start = widget->hasSelectedText() ? widget->selectionStart() : widget->cursorPosition();
      int end = start + static_cast<int>(widget->selectedText().size());
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case EM_REPLACESEL:
      // insert() replaces the selection and stops at the length limit, so the stored bytes are
      // read back from the widget instead of being put together here.
      widget->insert(shownText(lParam ? reinterpret_cast<const char*>(lParam) : ""));
      edit->text = typedBytes(widget->text());
      return 0;
    default:
      return 0;
  }
}

// Places come before the directory's entries. The lines go straight into items, without the sorted
// insertion, and the widget is refreshed once at the end. Null places means none were asked for.
void fillList(WindowRecord* list, const DirectoryEntries& entries, const StringCollection* places) {
  list->items.clear();
  if (places) {
    for (std::uint16_t i = 0; i < places->count(); ++i)
      list->items.push_back(places->at(i)->data());
  }
  for (std::uint16_t i = 0; i < entries.count(); ++i) list->items.push_back(entries.text(i));
  showControlText(list);
}

unsigned listAttributes(UINT attributes) {
  unsigned list = attributes & kListAttributeBits;
  if (attributes & DDL_DRIVES) list |= kListPlaces;
  if (attributes & DDL_EXCLUSIVE) list |= kListOnlyRequested;
  return list;
}

}  // namespace

namespace zt::qt {

// The order of the tests matters. A progress bar is a kind of its own and leaves first, the text
// messages work alike for the remaining controls, and what is left is read by the control's class,
// because LB_ADDSTRING and BM_SETCHECK share one number.
LRESULT sendControlMessage(WindowRecord* control, UINT message, WPARAM wParam, LPARAM lParam) {
  if (control->kind == WindowKind::kProgressBar) {
    if (message == PBM_GETPOS) return control->progress;
    if (message != PBM_SETPOS) return 0;
    int before = control->progress;
    // Goes through the signed type so that -5 becomes 0 and not a large number; 250 becomes 100.
    // The caller gets the position held before.
    control->progress = std::clamp(static_cast<int>(static_cast<std::intptr_t>(wParam)), 0, 100);
    if (control->widget) control->widget->repaint();
    return before;
  }
  if (message == WM_SETTEXT) {
    control->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    showControlText(control);
    return 1;
  }
  if (message == WM_GETTEXT) {
    copyText(control->text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    // Counts the bytes without the terminator: five bytes of text and a wParam of 4 answer 3. The
    // test for 0 keeps wParam - 1 from wrapping round.
    return static_cast<LRESULT>(std::min(control->text.size(), wParam ? wParam - 1 : 0));
  }
  switch (control->control) {
    case ControlKind::kCheckBox: {
      auto* box = static_cast<QCheckBox*>(control->widget.data());
      if (message == BM_GETCHECK) return box->isChecked() ? 1 : 0;
      if (message == BM_SETCHECK) {
        QSignalBlocker quiet(box);
        box->setChecked(wParam != 0);
      }
      return 0;
    }
    case ControlKind::kListBox:
      return listMessage(control, message, wParam, lParam);
    case ControlKind::kEdit:
      return editMessage(control, message, wParam, lParam);
    default:
      return 0;
  }
}

}  // namespace zt::qt

// Null means either that the template could not be used or that the dialog was destroyed during
// WM_INITDIALOG. A dialog ended there keeps its record and handle but is not shown.
HWND CreateDialogIndirectParam(HINSTANCE, HGLOBAL dialogTemplate, HWND parent, DLGPROC procedure,
                               LPARAM parameter) {
  WindowRecord* record = makeDialog(dialogTemplate, parent, procedure, false);
  if (!record) return nullptr;
  HWND handle = handleOf(record);
  if (!initialise(record, parameter)) return nullptr;
  if ((record->style & WS_VISIBLE) && !record->ended) record->widget->show();
  return handle;
}

int DialogBoxIndirectParam(HINSTANCE, HGLOBAL dialogTemplate, HWND parent, DLGPROC procedure,
                           LPARAM parameter) {
  WindowRecord* record = makeDialog(dialogTemplate, parent, procedure, true);
  if (!record) return -1;
  HWND handle = handleOf(record);
  // Must come before show(), since Qt does not apply a change of modality to a visible window.
  record->widget->setWindowModality(Qt::ApplicationModal);
  if (!initialise(record, parameter)) return -1;
  // If WM_INITDIALOG already called EndDialog, the window is not shown, the loop below does not
  // run and the result is returned at once.
  if (!record->ended) {
    record->widget->show();
    record->widget->raise();
    record->widget->activateWindow();
  }
  MSG message{};
  // Any dispatched message may destroy the dialog, so the handle is checked before the record is
  // read.
  while (liveRecord(handle) && !record->ended) {
    if (!GetMessage(&message, nullptr, 0, 0)) {
      // The outer loop still has to hear the quit.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  if (!liveRecord(handle)) return -1;
  // Read before the tree is destroyed, because the record does not outlive it.
  int result = record->result;
  destroyWindowTree(record);
  return result;
}

// Marks and hides the dialog but does not destroy it, so a procedure may go on using its controls
// after this call. For a modal dialog the loop in DialogBoxIndirectParam sees the mark and
// destroys it.
void EndDialog(HWND dialog, int result) {
  WindowRecord* record = liveRecord(dialog);
  if (!record || record->kind != WindowKind::kDialog) return;
  record->ended = true;
  record->result = result;
  if (record->widget) record->widget->hide();
  // Wakes a modal loop that waits for a message.
  postInput(record, WM_NULL, 0, 0, HeldKeys{});
}

LONG GetDialogBaseUnits() {
  BaseUnits base = dialogBaseUnits();
  return MAKELONG(static_cast<WORD>(base.horizontal), static_cast<WORD>(base.vertical));
}

HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* item = itemOf(dialog, id);
  return item ? handleOf(item) : nullptr;
}

// Answers the length of what was copied, which may be shorter than the control's text. An unknown
// id leaves an empty string and answers 0.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  WindowRecord* item = itemOf(dialog, id);
  copyText(item ? item->text : std::string(), buffer, size);
  return buffer && size > 0 ? static_cast<int>(std::strlen(buffer)) : 0;
}

// An edit field tells its dialog of the new text, as a change it heard.
void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  WindowRecord* item = itemOf(dialog, id);
  if (!item) return;
  item->text = text ? text : "";
  showControlText(item);
  // Posted and not sent, so the procedure hears of it from the message loop, after this call has
  // returned.
  if (item->control == ControlKind::kEdit)
    postInput(item->parent, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(0, EN_UPDATE),
              HeldKeys{});
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* item = itemOf(dialog, id);
  return item ? sendControlMessage(item, message, wParam, lParam) : 0;
}

// Lists what `path` names in the list, in the current directory it makes
// of the path's directory, and shows that directory in the static.
int DlgDirList(HWND dialog, LPSTR path, int listId, int staticId, UINT attributes) {
  WindowRecord* list = itemOf(dialog, listId);
  unsigned wanted = listAttributes(attributes);
  CharBuf directory(4096);
  CharBuf pattern(256);
  // On success the process's current directory stays changed, even if listId names no list box. A
  // failure answers 0 before the list or the static is touched.
  if (!ResolveListSpec(path, wanted, directory, pattern) || !sys::changeDirectory(directory.data()))
    return 0;
  if (list && list->control == ControlKind::kListBox) {
    DirectoryEntries entries(kListBudget);
    entries.collect(directory.data(), pattern.data(), wanted);
    StringCollection places;
    if (wanted & kListPlaces) CollectSystemPlaces(places);
    fillList(list, entries, (wanted & kListPlaces) ? &places : nullptr);
  }
  if (WindowRecord* shown = staticId ? itemOf(dialog, staticId) : nullptr) {
    shown->text = directory.data();
    showControlText(shown);
  }
  return 1;
}

// A bracketed line names a directory or a place: its name without the
// brackets and any note after them, ended by "/", and the answer 1.  A
// file's line answers 0 with its name.
BOOL DlgDirSelectEx(HWND dialog, LPSTR buffer, int size, int listId) {
  // Empties the buffer first, so the early returns below leave an empty string in it.
  copyText(std::string(), buffer, size);
  WindowRecord* list = itemOf(dialog, listId);
  if (!list || list->control != ControlKind::kListBox) return 0;
  int row = selectedRow(list->widget);
  if (row < 0 || row >= static_cast<int>(list->items.size())) return 0;
  const std::string& line = list->items[static_cast<std::size_t>(row)];
  if (line.empty() || line[0] != '[') {
    copyText(line, buffer, size);
    return 0;
  }
  std::size_t close = line.find(']');
  // For "[src] note" the bracket closes at 4, so three characters from 1 give "src", and the next
  // line makes it "src/". "[/]" already ends in a slash and stays "/".
  std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  if (name.empty() || name.back() != '/') name.push_back('/');
  copyText(name, buffer, size);
  return 1;
}
