/*
 * Holds the life of one view: it builds the menus, opens a file at its recorded place or its
 * start, and swaps the source when the user changes file, mode or wrapping. position_ holds at
 * most one source, text or dump, and most methods reach it through source() without asking which
 * it is. releaseSource() clears the sources together with what the hex toggle remembers, so a
 * caller first reads or takes out whatever it still needs. A change of mode opens the new source,
 * releases the old one, then finds its place again with goToOffset(), since line numbers differ
 * between modes but byte offsets do not.
 */
#include "viewer/view_window.h"

#include <cstdio>
#include <cstring>

#include "engine/stream/stream_copies.h"
#include "engine/stream/utf8_detection.h"
#include "shell/application.h"
#include "shell/select_file.h"
#include "viewer/binary_detection.h"
#include "viewer/position_record.h"
#include "viewer/view_rows.h"

namespace zt {
namespace {

// Room for a file name at first; a longer one grows it.
constexpr std::uint16_t kNameBuffer = 128;
constexpr char kFirstRecord[] = "0,0,0";

// The text after the tab only shows the key; `shortcut` is what the menu is given. `command` also
// serves to recognise an item when its id must be kept.
struct MenuItem {
  const char* text;
  char shortcut;
  WORD (ViewWindow::*command)(HWND, WORD, UINT, LPARAM);
};

// A FIFO or a file of /proc is read through a copy; everything else must
// be a regular file.
bool viewable(const char* name) { return copyWhenStream(name) || FileStream::exists(name); }

// Nothing to show: the file did not open, or is empty for good (a stream
// still running may yet bring bytes).
bool nothingToShow(FileStream& stream) {
  // The size is asked only of an open file. A stream with no bytes yet passes as showable until
  // its copy has ended.
  if (!stream.isOpen()) return true;
  if (stream.size() != 0) return false;
  return !stream.copy() || stream.copy()->ended();
}

}  // namespace

// The name is tested before anything is made, so a refused one leaves no window, list item or
// record behind.
bool ViewWindow::openInNewView(const ViewContext& context, const char* name) {
  if (!viewable(name)) return false;
  auto* view = new ViewWindow(context, name);
  view->firstShow();
  SetFocus(view->window());
  return true;
}

ViewWindow::ViewWindow(const ViewContext& context, const char* name)
    : ChildWindow(name, context.frame, WS_VSCROLL | WS_HSCROLL),
      context_(context),
      tabSpacing_(context.settings->entry(SettingsTable::kTabSpaces).value[0]),
      guides_(context.settings->entry(SettingsTable::kColumnGuides).value[0] != 0) {
  const SettingsTable& settings = *context.settings;
  position_.regularExpression = settings.entry(SettingsTable::kRegularExpressions).value[0] != 0;
  position_.caseSensitive = settings.entry(SettingsTable::kCaseSensitive).value[0] != 0;
  context_.windowList->listWindow(name);
  // The template and the menus come before the file: openFile() may size dump records by the
  // template, and detectUtf8() checks the item whose id buildMenus() stores.
  expandTemplate(lineTemplate_);
  buildMenus();
  openFile(name);
}

void ViewWindow::buildMenus() {
  using View = ViewWindow;
  static constexpr MenuItem kFile[] = {
      {"&Open\tAlt-V", 'V', &View::openCommand},
      {"&Close\tAlt-K", 'K', &View::closeCommand},
      {"&Prev\tAlt-U", 'U', &View::previousCommand},
      {"&Next\tAlt-M", 'M', &View::nextCommand},
  };
  static constexpr MenuItem kSearch[] = {
      {"&Find\t\tAlt-S", 'S', &View::findCommand},
      {"find &Next\tAlt-N", 'N', &View::findNextCommand},
      {"&List\t\tAlt-L", 'L', &View::listCommand},
      {"&Goto line\tAlt-J", 'J', &View::gotoLineCommand},
      {"&goto Column\tAlt-E", 'E', &View::gotoColumnCommand},
  };
  static constexpr MenuItem kSettings[] = {
      {"&Hex toggle\tAlt-H", 'H', &View::hexToggle},
      {"&Wrap toggle\tAlt-R", 'R', &View::wrapToggle},
      {"&Guides toggle\tAlt-G", 'G', &View::guidesToggle},
      {"&UTF-8\t\tAlt-8", '8', &View::utf8Toggle},
      {"&Tab stops\tAlt-T", 'T', &View::tabStopsCommand},
      {"&Fields\t\tAlt-D", 'D', &View::fieldsCommand},
      {"&Follow\t\tAlt-B", 'B', &View::followToggle},
  };
  auto addItems = [this](const char* title, const auto& items) {
    addMenu(title, nullptr, nullptr, nullptr, 0);
    for (const MenuItem& item : items) {
      WORD id = addMenuItem(item.text, nullptr, this, memberHandler(item.command),
                            static_cast<WORD>(item.shortcut));
      // Two ids are kept because their check marks change later; the items are told by their
      // command, so their order in the tables is free.
      if (item.command == &View::followToggle) followId_ = id;
      if (item.command == &View::utf8Toggle) utf8Id_ = id;
    }
  };
  addItems("&File", kFile);
  addItems("&Search", kSearch);
  addItems("s&Ettings", kSettings);
}

FileStream* ViewWindow::source() const {
  if (position_.dumpSource) return position_.dumpSource;
  return position_.textSource;
}

// The text belongs to the source: a caller about to release the source copies the name first, as
// switchToFile() does.
const char* ViewWindow::fileName() const {
  FileStream* stream = source();
  return stream ? stream->name() : "";
}

StreamCopy* ViewWindow::stream() const {
  FileStream* file = source();
  return file ? file->copy() : nullptr;
}

// Kept within 1 to 65535: a template that takes no bytes gives 1, so that a dump line always moves
// on through the file, and one of 70000 gives 65535.
std::uint16_t ViewWindow::recordLength() const {
  int bytes = lineTemplate_.bytesPerLine();
  return static_cast<std::uint16_t>(bytes < 1 ? 1 : bytes > 0xFFFF ? 0xFFFF : bytes);
}

std::int64_t ViewWindow::fileSize() {
  FileStream* stream = source();
  return stream && stream->isOpen() ? stream->size() : 0;
}

// Must be asked before the source is replaced, as topLine counts lines of the present source only.
// Callers treat a negative answer as no known place.
std::int64_t ViewWindow::topOffset() {
  if (position_.dumpSource) return position_.dumpSource->recordOffset(position_.topLine);
  if (position_.textSource) return position_.textSource->lineOffset(position_.topLine);
  return -1;
}

// Forgets the toggle's offsets and pieces as well, since they describe the source that goes.
// hexToggle() therefore sets them again after calling this.
void ViewWindow::releaseSource() {
  delete setAsideText_;
  setAsideText_ = nullptr;
  toggledFrom_ = -1;
  dumpedTextPieces_ = {};
  delete position_.textSource;
  delete position_.dumpSource;
  position_.textSource = nullptr;
  position_.dumpSource = nullptr;
}

// The caller owns the index it gets. The version is looked up by name, so a file that grew or was
// replaced by another gives null and the old index is deleted. Call it while the dump source is
// still there, as that supplies the name.
LineIndex* ViewWindow::takeSetAsideText() {
  LineIndex* text = setAsideText_;
  setAsideText_ = nullptr;
  sys::FileVersion now;
  if (text && sys::versionOf(fileName(), now) && now == setAsideVersion_) return text;
  delete text;
  return nullptr;
}

// A stream has no place to come back to: what it brings next time is
// another text.
void ViewWindow::openFile(const char* name) {
  // The text source is opened first even when the record asks for a dump: its size checks the
  // record, and its bytes decide UTF-8.
  position_.textSource = new LineIndex(name, 0);
  const char* key = position_.textSource->name();
  position_.textSource->open(FileStream::kRead, false);
  position_.fileError = nothingToShow(*position_.textSource);
  PositionRecord record;
  const bool fromStream = stream() != nullptr;
  const CharBuf* stored = fromStream ? nullptr : context_.environment->lookup(key);
  detectUtf8();
  // A file error, a missing record or one that does not parse against the size all start afresh.
  // The error is tested first, so the size of an unopened file is never asked.
  if (position_.fileError || !stored ||
      !parsePositionRecord(stored->data(), position_.textSource->size(), record)) {
    // Put before detectBinary(), which may toggle to the dump and release the text source that
    // `key` comes from.
    if (!fromStream) context_.environment->put(key, kFirstRecord);
    detectBinary();
    return;
  }
  if (record.dump) {
    auto* dump = new RecordIndex(name);
    // The text source goes only once the dump is open. If that fails, the text stays and takes the
    // record's column and offset instead.
    if (dump->open(FileStream::kRead, false)) {
      dump->setRecordLength(recordLength());
      releaseSource();
      position_.dumpSource = dump;
    } else {
      delete dump;
    }
  }
  leftColumn_ = record.leftColumn;
  goToOffset(record.offset);
}

// Recording needs the source, so it comes first. A second call finds no source and does nothing,
// which lets destroy() follow any earlier close.
void ViewWindow::closeFile() {
  if (!source()) return;
  recordPosition();
  releaseSource();
}

void ViewWindow::recordPosition() {
  FileStream* stream = source();
  if (!stream || stream->copy()) return;
  PositionRecord record;
  record.dump = dumpMode();
  record.leftColumn = leftColumn_;
  std::int64_t offset = position_.fileError ? 0 : topOffset();
  record.offset = offset > 0 ? offset : 0;
  char text[kPositionRecordSize];
  formatPositionRecord(record, text, sizeof text);
  context_.environment->put(stream->name(), text);
}

void ViewWindow::detectBinary() {
  if (position_.fileError) return;
  FileStream* file = source();
  unsigned char bytes[kBinaryProbeLength];
  std::size_t got = file->readAt(0, bytes, sizeof bytes);
  StreamCopy* copy = file->copy();
  // Fewer bytes than the probe wants from a running stream make the choice provisional. This is
  // worked out before the toggle, which may release `file`.
  const bool undecided = copy && got < sizeof bytes && !copy->ended();
  // Toggles in either direction: replaceFile() keeps the old mode, so a text opened from a dump
  // view is turned back here. WM_COMMAND gets the call past the toggle's own test.
  if (looksBinary(bytes, got) != dumpMode()) hexToggle(window(), 0, WM_COMMAND, 0);
  // Set after the toggle, which clears the flag as if the user had chosen the mode.
  binaryUndecided_ = undecided;
  // A stream's bytes came with that read: they decide its text too.
  if (copy) detectUtf8();
}

void ViewWindow::detectUtf8() {
  // A stream is judged on what has come: reading on would wait for more.
  const StreamCopy* copy = stream();
  // A file with an error counts as not UTF-8 and is not read.
  position_.utf8 =
      !position_.fileError &&
      (copy ? isUtf8Start(*source(), copy->copied(), !copy->ended()) : isUtf8File(*source()));
  showUtf8Check();
}

void ViewWindow::showUtf8Check() {
  CheckMenuItem(menu(), utf8Id_, MF_BYCOMMAND | (position_.utf8 ? MF_CHECKED : MF_UNCHECKED));
}

void ViewWindow::destroy(bool deleteObject) {
  // The place is recorded while the source still exists; the base class comes last, as the object
  // may be gone after it.
  closeFile();
  delete dialogs_.hitList;
  dialogs_.hitList = nullptr;
  ChildWindow::destroy(deleteObject);
}

void ViewWindow::replaceFile(const char* name) {
  // Read before the release, which would make every view look like a text view. The old file's
  // position is not recorded on this path.
  bool dump = dumpMode();
  releaseSource();
  FileStream* stream;
  if (dump) {
    position_.dumpSource = new RecordIndex(name);
    position_.dumpSource->setRecordLength(recordLength());
    stream = position_.dumpSource;
  } else {
    position_.textSource = new LineIndex(name, 0);
    stream = position_.textSource;
  }
  stream->open(FileStream::kRead, false);
  position_.fileError = nothingToShow(*stream);
  // Zeroed before detectBinary(), whose toggle starts from the top line's offset and would
  // otherwise carry over the old file's place.
  position_.topLine = 0;
  leftColumn_ = 0;
  detectUtf8();
  detectBinary();
}

// The list keeps every name once: the entry follows the view to a name
// not listed yet, and stays when the view moves to a listed one.
void ViewWindow::switchToFile(const char* name) {
  CharBuf oldName(static_cast<std::uint16_t>(std::strlen(fileName()) + 1));
  std::strcpy(oldName.data(), fileName());
  if (context_.windowList->findListedWindow(name) < 0)
    context_.windowList->renameListedWindow(oldName.data(), name);
  setTitle(name);
}

WORD ViewWindow::openCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf chosen(kNameBuffer);
  std::strcpy(chosen.data(), "*.*");
  auto* dialog = new SelectFileDialog(chosen);
  dialog->runModal();
  bool cancelled = dialog->cancelled();
  dialog->destroy(true);
  // A cancelled dialog or a name that cannot be viewed leaves the present file as it was, because
  // nothing has been released yet.
  if (cancelled || !viewable(chosen.data())) return 1;
  stopFollowing();
  switchToFile(chosen.data());
  replaceFile(chosen.data());
  invalidateAll();
  return 1;
}

WORD ViewWindow::closeCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // The window's destruction deletes this object.
  DestroyWindow(window());
  return 1;
}

// Unlike Open, this records the old file's place and restores the new one's, going through
// closeFile() and openFile(). A name that is not listed or can no longer be viewed changes
// nothing.
WORD ViewWindow::stepThroughList(int step) {
  int position = context_.windowList->findListedWindow(fileName());
  CharBuf name(kNameBuffer);
  if (position < 0 || !context_.windowList->listedWindowAt(position + step, name)) return 1;
  if (!viewable(name.data())) return 1;
  stopFollowing();
  closeFile();
  // openFile() sets these only from a usable record; without one the old file's line and column
  // would stay.
  position_.topLine = 0;
  leftColumn_ = 0;
  switchToFile(name.data());
  openFile(name.data());
  invalidateAll();
  return 1;
}

WORD ViewWindow::previousCommand(HWND, WORD, UINT message, LPARAM) {
  // Prev goes to the higher position in the list and Next to the lower.
  return message == WM_COMMAND ? stepThroughList(1) : 0;
}

WORD ViewWindow::nextCommand(HWND, WORD, UINT message, LPARAM) {
  return message == WM_COMMAND ? stepThroughList(-1) : 0;
}

// A new source replaces the old one only once it is open: a file that
// vanished under the view stays shown through the old one.  Back from the
// dump the text view is wrapped as it was.
WORD ViewWindow::hexToggle(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND || position_.fileError) return 0;
  // The mode is chosen now, and not again from a stream's first bytes.
  binaryUndecided_ = false;
  std::int64_t offset = topOffset();
  // A dump line without an offset of its own still has a place, counted from the record length.
  if (offset < 0 && position_.dumpSource) offset = position_.topLine * recordLength();
  const std::int64_t from = offset;
  if (toggledFrom_ >= 0 && position_.topLine == toggledTo_ && leftColumn_ == 0)
    offset = toggledFrom_;
  leftColumn_ = 0;
  PieceRule textPieces;
  if (position_.textSource) {
    auto* dump = new RecordIndex(fileName());
    if (!dump->open(FileStream::kRead, false)) {
      delete dump;
      return 1;
    }
    dump->setRecordLength(recordLength());
    LineIndex* text = position_.textSource;
    // Taken out of position_ first, or releaseSource() would delete the index that is to be set
    // aside.
    position_.textSource = nullptr;
    releaseSource();
    textPieces = text->pieceRule();
    // Without a version there is no telling later whether the file changed, so the index is not
    // kept.
    if (text->version(setAsideVersion_)) {
      setAsideText_ = text;
    } else {
      delete text;
    }
    position_.dumpSource = dump;
  } else {
    // Taken, like dumpedTextPieces_ below, before releaseSource() drops it. The dump stays shown
    // if a new index cannot be opened.
    LineIndex* text = takeSetAsideText();
    if (!text) {
      text = new LineIndex(fileName(), dumpedTextPieces_);
      if (!text->open(FileStream::kRead, false)) {
        delete text;
        return 1;
      }
    }
    releaseSource();
    position_.textSource = text;
  }
  std::int64_t size = fileSize();
  // The remembered offset may lie past the end of a file that has shrunk, so it is cut to the
  // present size.
  goToOffset(offset < 0 ? 0 : offset > size ? size : offset);
  // Set only now, after the release that clears them; toggledTo_ is the line goToOffset() really
  // reached. `from` is the offset left, not the remembered one, so each round trip swaps the two.
  toggledFrom_ = from;
  toggledTo_ = position_.topLine;
  dumpedTextPieces_ = textPieces;
  invalidateAll();
  return 1;
}

WORD ViewWindow::wrapToggle(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND || position_.fileError) return 0;
  leftColumn_ = 0;
  if (dumpMode()) {
    MessageBeep(0);
    invalidateAll();
    return 1;
  }
  // Taken from the old index, because wrapping renumbers the lines; the new top line is the piece
  // or line holding this offset.
  std::int64_t offset = topOffset();
  auto* text = new LineIndex(fileName(), wrapPieces());
  if (!text->open(FileStream::kRead, false)) {
    delete text;
    return 1;
  }
  releaseSource();
  position_.textSource = text;
  goToOffset(offset < 0 ? 0 : offset);
  invalidateAll();
  return 1;
}

// Pieces of the visible columns: in UTF-8, of that many cells, a piece
// holding at most the bytes a row reads.
PieceRule ViewWindow::wrapPieces() {
  // Lines already cut are made whole again, which is what makes the command a toggle.
  if (position_.textSource->fixedLineLength() != 0) return {};
  int columns = visibleColumns();
  // Here a column is one byte, so the width itself is the piece's length, capped at what 16 bits
  // hold.
  if (!position_.utf8) return static_cast<std::uint16_t>(columns > 0xFFFF ? 0xFFFF : columns);
  if (columns < 1) columns = 1;
  return {static_cast<std::uint16_t>(utf8RowReadLength(0, columns)), columns, tabSpacing_};
}

WORD ViewWindow::guidesToggle(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  guides_ = guides_ ? 0 : 1;
  invalidateAll();
  return 1;
}

// The left column counts the other mode's columns: the line's start
// shows.  A wrapped view is cut into the other mode's pieces anew.
WORD ViewWindow::utf8Toggle(HWND window, WORD id, UINT message, LPARAM parameter) {
  if (message != WM_COMMAND) return 0;
  const bool wrapped = position_.textSource && position_.textSource->fixedLineLength() != 0;
  // Unwraps before the mode changes; the second call then wraps by the new mode, since
  // wrapPieces() reads utf8. A single call after the change would only unwrap.
  if (wrapped) wrapToggle(window, id, message, parameter);
  position_.utf8 = !position_.utf8;
  showUtf8Check();
  if (wrapped) wrapToggle(window, id, message, parameter);
  leftColumn_ = 0;
  invalidateAll();
  return 1;
}

}  // namespace zt
