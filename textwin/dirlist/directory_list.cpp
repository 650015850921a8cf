#include "textwin/dirlist/directory_list.h"

#include <cstring>

#include "memory/heap/segment_heap.h"
#include "support/char_buf.h"
#include "support/string_collection.h"
#include "support/string_utils.h"
#include "system/directory_entries.h"
#include "system/environment.h"
#include "system/place_list.h"
#include "textwin/controls/dialog.h"
#include "textwin/controls/text_box.h"
#include "textwin/dirlist/drive_error.h"
#include "textwin/windows/event_codes.h"
#include "textwin/windows/event_dispatch.h"

namespace zt {
namespace {

EventArg textArg(const char* text) { return reinterpret_cast<EventArg>(text); }

void addPlaces(TextWindow* list) {
  StringCollection places;
  CollectSystemPlaces(places);
  for (std::uint16_t i = 0; i < places.count(); ++i) {
    SendEvent(list, EV_ADD_TEXT, textArg(places.at(i)->data()));
  }
}

// The entries go in as one text after the places: one rebuild of the line
// table instead of one per line.  The text is sized once and filled in
// order; appending line by line would grow and rescan it for every entry.
void addEntries(TextWindow* list, const DirectoryEntries& entries) {
  if (entries.count() == 0) return;
  const char* places = list->text.data();
  std::size_t at = std::strlen(places);
  std::size_t size = at + 1;
  for (std::uint16_t i = 0; i < entries.count(); ++i) size += std::strlen(entries.text(i)) + 1;
  CharBuf text(static_cast<std::uint16_t>(size));
  std::memcpy(text.data(), places, at);
  for (std::uint16_t i = 0; i < entries.count(); ++i) {
    std::size_t n = std::strlen(entries.text(i));
    std::memcpy(text.data() + at, entries.text(i), n);
    at += n;
    text.data()[at++] = '\n';
  }
  text.data()[at] = '\0';
  SendEvent(list, EV_SET_TEXT, textArg(text.data()));
  if (list->selection < 0) SendEvent(list, EV_SET_SELECTION, 0);
}

// What is left of one heap block for the entries once the places are in.
std::size_t entryBudget(const TextWindow* list) {
  std::size_t room = theHeap().largestRequest() - 2;
  std::size_t used = std::strlen(list->text.data());
  return used < room ? room - used : 0;
}

// False when the user gave up after a device error.
bool listEntries(TextWindow* list, const char* directory, const char* pattern,
                 unsigned attributes) {
  DirectoryEntries entries(entryBudget(list));
  for (;;) {
    entries.clear();
    entries.collect(directory, pattern, attributes);
    int answer = CheckDriveError();
    if (answer == kDriveErrorCancel) return false;
    if (answer == kDriveErrorNone) break;
  }
  addEntries(list, entries);
  return true;
}

void showDirectory(TextWindow* dialog, std::uint16_t staticId) {
  TextWindow* text = DialogControl(dialog, staticId);
  if (!text) return;
  CharBuf line(256);
  if (!sys::currentDirectory(line)) line.data()[0] = '\0';
  appendText(line, "\n");
  SendEvent(text, EV_SET_TEXT, textArg(line.data()));
  SendEvent(text, EV_DRAW);
}

}  // namespace

int FillDirectoryList(TextWindow* dialog, const char* spec, std::uint16_t listId,
                      std::uint16_t staticId, unsigned attributes) {
  CharBuf directory(256);
  CharBuf pattern(16);
  if (!ResolveListSpec(spec, attributes, directory, pattern) ||
      !sys::changeDirectory(directory.data())) {
    return 0;
  }
  bool listed = true;
  if (TextWindow* list = DialogControl(dialog, listId)) {
    SendEvent(list, EV_CLEAR_TEXT);
    if (attributes & kListPlaces) addPlaces(list);
    listed = listEntries(list, directory.data(), pattern.data(), attributes);
    if (list->lineCount > VisibleRows(list)) {
      list->style |= TS_VSCROLL;
    } else {
      list->style &= ~TS_VSCROLL;
    }
    SendEvent(list, EV_SHOW);
  }
  if (staticId) showDirectory(dialog, staticId);
  return listed ? 1 : 0;
}

}  // namespace zt
