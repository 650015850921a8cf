// The window that shows one file: a child of the frame with its own menu
// of viewing commands, in text mode (a LineIndex) or dump mode (a
// RecordIndex), painting its rows from the file and keeping its title as
// the status line
//
//   "%6ld# %4d> %3ld%% %7ld Bytes  %s"  (line, column, percent, size, name)
//
// When it opens a file it restores where the user last stood from the
// environment list, and when it closes the file it records that place
// under the file's full name as "0,<left column>,<line offset>" (text) or
// "1,<left column>,<record offset>" (dump).  A record that is not three
// such numbers, or that points past the end of the file, is ignored.
//
// The frame opens files with ViewWindow::openInNewView(context, name),
// `name` made full first (FileStream::qualify): it is the key of the
// file's record and the text of its window-list item.
//
// A stream (standard input, a FIFO, a file of /proc) is viewed through its
// copy (engine/stream/stream_copies.h) as a file that grows: the rows read
// as far as they show and no further, the view waits on the stream for
// the bytes they lacked, End and the jumps read on under their progress
// window until the stream has what they want, and no position is recorded
// for it.  While "&Follow" is on, the view keeps the end of its file on
// its last row as the file grows (view_following.cpp).
#pragma once

#include <cstdint>

#include "engine/format/line_template.h"
#include "engine/stream/stream_copy.h"
#include "shell/child_window.h"
#include "shell/settings_table.h"
#include "support/keyed/keyed_strings.h"
#include "support/string_collection.h"
#include "viewer/view_position.h"
#include "viewer/window_list.h"

namespace zt {

// What every view of the program shares; all of it outlives the views.
struct ViewContext {
  WindowObject* frame;        // the views' parent
  WindowList* windowList;     // the frame's "&Window" list
  KeyedStrings* environment;  // the position records, saved as "ztenv.dat"
  SettingsTable* settings;    // where a new view takes its defaults; Edit Defaults changes it
};

// The fields of the list and search dialogs, filled by their commands.
struct SearchDialogState {
  StringCollection* hitList = nullptr;  // List's hits, owned until the list box has them
  WORD searchFieldId = 0;
  WORD listControlId = 0;
  std::int64_t savedTopLine = 0;
  bool hitChosen = false;  // the List dialog ended with a choice
};

class ViewWindow : public ChildWindow {
 public:
  // A view on `name` when it names a regular file that can be read:
  // made, shown and focused, answering true.  Otherwise nothing happens
  // and it answers false.
  static bool openInNewView(const ViewContext& context, const char* name);

  ViewWindow(const ViewContext& context, const char* name);

  // With no file open: restores the recorded position of `name`, or
  // records "0,0,0" and picks the mode from the file's first bytes.
  void openFile(const char* name);
  // Records the position, then closes and releases the source.
  void closeFile();
  // Records where the view stands under its file's name in the
  // environment list, leaving the file open.
  void recordPosition();
  // Dump mode when one of the first 128 bytes is a control character
  // other than tab, line feed, vertical tab, form feed, carriage return
  // and 26; text mode otherwise.
  void detectBinary();
  // UTF-8 text when the file's first 64 KB are (engine/stream/utf8_detection.h).
  void detectUtf8();
  // The UTF-8 item's check mark shows the view's mode.
  void showUtf8Check();

  void destroy(bool deleteObject) override;
  WORD paint() override;
  // Paints rows [first, end) and rewrites the status line.
  void paintRows(int first, int end);

  WORD lineDown(RECT& repaint) override;
  WORD lineUp(RECT& repaint) override;
  WORD pageDown(RECT& repaint) override;
  WORD pageUp(RECT& repaint) override;
  WORD verticalThumb(RECT& repaint, WORD position) override;
  WORD columnRight(RECT& repaint) override;
  WORD columnLeft(RECT& repaint) override;
  WORD pageRight(RECT& repaint) override;
  WORD pageLeft(RECT& repaint) override;
  WORD horizontalThumb(RECT& repaint, WORD position) override;
  // The view's keys (view_keys.cpp), with Ctrl as GetKeyState tells it:
  // the cursor and paging keys, F1, and a pager's letters.
  WORD keyDown(WORD virtualKey) override;
  WORD characterTyped(char character) override;
  // Every command takes the hit's mark away; Find, Find Next and List
  // mark their own.
  void commandArrives() override;

  // Text mode: the top line becomes the last line starting at or before
  // `offset` (scanning the file that far); dump mode: the dump line
  // holding it.  An offset at or past the end of the file shows the last
  // page, the file's last line on the last row.  False when the user
  // stopped the scan: the top line is then the last line it reached.
  // With `readStream`, a stream that goes on is read on under the progress
  // window as far as the offset (kStreamEnd: to its end); without, the
  // view goes no further than what has come of it.
  bool goToOffset(std::int64_t offset, bool readStream = false);
  static constexpr std::int64_t kStreamEnd = INT64_MAX;
  // Text mode: the top line becomes `line`, scanning under a progress
  // window; a line past the end of the file (or the empty one after its
  // final line feed) shows the last page.  A scan the user stopped leaves
  // the top line as it was.
  void goToLine(std::int64_t line);

  // The file's full name, as its source holds it.
  const char* fileName() const;
  // The copy of the stream the view's file is, or null for a file.
  StreamCopy* stream() const;
  bool following() const { return following_; }
  bool ownMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool dumpMode() const { return position_.dumpSource != nullptr; }
  bool fileError() const { return position_.fileError != 0; }
  std::int64_t topLine() const { return position_.topLine; }
  std::int16_t leftColumn() const { return leftColumn_; }
  bool guides() const { return guides_ != 0; }
  bool utf8() const { return position_.utf8; }
  ViewPosition& position() { return position_; }
  const LineTemplate& lineTemplate() const { return lineTemplate_; }

 protected:
  ~ViewWindow() override = default;

 private:
  void buildMenus();
  // A key of the view's table: WM_KEYDOWN with a virtual key, or WM_CHAR.
  WORD pressKey(UINT message, WPARAM key);
  // The source's offset of the top line; -1 when there is none.
  std::int64_t topOffset();
  // Takes up a change of the file's size: the index follows it, and a top
  // line the file no longer reaches gives way to the last page.
  void followFile();
  // The whole rows below the guides: End's last line is never cut.
  int textRows();
  // `top`, or when it would leave rows blank below the end of the file,
  // the top line of the last page: the file's last line on the last row,
  // or line 0 when the file is shorter than the view.  A text top line
  // must be one the index holds, or lie past the end of a file whose end
  // the index has met: at most a view's rows are scanned.
  std::int64_t lastPageTopFrom(std::int64_t top);
  // The view stands where End puts it, below line 0.
  bool standsAtTheEnd();
  std::int64_t fileSize();
  FileStream* source() const;
  // Opens `name` in a new source of the current kind, without a record.
  void replaceFile(const char* name);
  // Records the position, then shows `name` from its own record.
  void switchToFile(const char* name);
  // Also drops a text index set aside.
  void releaseSource();
  // The text index set aside while the dump shows, when the file under the
  // view's name is still the one it indexed, unchanged; null otherwise.
  LineIndex* takeSetAsideText();
  std::uint16_t recordLength() const;
  int guideRows() const;
  void paintGuides();
  void paintStatusLine();
  void paintTextRows(int first, int end);
  // Rows [first, end) below a line whose end is not known yet: dotted.
  void paintUnknownRows(int first, int end);
  void paintDumpRows(int first, int end);
  // The hit's mark (view_marks.cpp): the runs of `shown` that `cells`
  // marks, drawn again in the selection's colours from `column` on.
  void paintMarks(char* shown, const char* cells, int column, int row);
  // Takes the mark away; true when there was one.
  bool dropHit();
  // The column of the hit's first cell in its row, counted as the left
  // column counts; -1 without a hit.
  std::int64_t hitColumn();
  // The left column moves so that the hit's first cell shows
  // (view_scrolling.cpp).
  void scrollToHit();
  void setScrollPositions();
  WORD wholeView(RECT& repaint);
  // The pieces the wrap toggle cuts lines into; none when it unwraps.
  PieceRule wrapPieces();

  WORD openCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD closeCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD previousCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD nextCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD hexToggle(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD wrapToggle(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD guidesToggle(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD utf8Toggle(HWND window, WORD id, UINT message, LPARAM parameter);
  // Find, Find Next and List (search_commands.cpp).
  WORD findCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD findNextCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD listCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD gotoLineCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD gotoColumnCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  // Tab stops (tab_stops.cpp) and the Field Definitions dialog (field_definitions.cpp).
  WORD tabStopsCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD fieldsCommand(HWND window, WORD id, UINT message, LPARAM parameter);
  WORD stepThroughList(int step);

  // The stream's side (view_stream.cpp).  More of it may still come.
  bool streamPending() const;
  // After a paint: a watch on the stream while the rows lacked bytes, and
  // a timer for what must wait until the paint is over.
  void takeUpStream();
  // The stream has bytes (or its end) for a watch.
  void streamReadable();
  // Once enough of the stream has come: the mode chosen from its first
  // bytes, and the one report of a copy that failed.
  void settleStream();
  // Waits until more of the stream came (true), it ended or the user
  // stopped (false), asking `progress` between waits.
  bool awaitStream(IndexProgress& progress);
  // The stream copied past `offset` (kStreamEnd: to its end) or to its
  // end; false when the user stopped first.
  bool copyStreamTo(std::int64_t offset, IndexProgress& progress);

  // Following the file as it grows (view_following.cpp).
  WORD followToggle(HWND window, WORD id, UINT message, LPARAM parameter);
  void startFollowing();
  // Any scroll ends following, as does a file that went.
  void stopFollowing();
  void followTick();
  // The last line on the last row, scanning without a progress window.
  void showLastPage();

  ViewContext context_;
  SearchDialogState dialogs_;
  LineTemplate lineTemplate_;
  // Top line, sources and file-error flag, with the search text, its
  // case and pattern flags and the include-top flag.
  ViewPosition position_;
  // The text index kept while the dump shows, so that going back to text
  // costs no new scan of an unchanged file; and the file's version then.
  LineIndex* setAsideText_ = nullptr;
  sys::FileVersion setAsideVersion_;
  // The hex toggle goes back to the offset it came from while the view
  // has not moved since (the top line the one it went to, the left column
  // 0): a dump line holds several line starts, and a line may start inside
  // a dump line.  -1: the source changed since.
  std::int64_t toggledFrom_ = -1;
  std::int64_t toggledTo_ = -1;
  // How the text view the dump replaced cut its lines.
  PieceRule dumpedTextPieces_;
  std::int16_t leftColumn_ = 0;
  std::int16_t tabSpacing_;
  WORD guides_;
  // Rows painted for lines not known then may be on the screen: a step
  // down, which may find them, paints every row anew.
  bool unknownRowsShown_ = false;
  // The stream's first bytes had not all come when the mode was chosen.
  bool binaryUndecided_ = false;
  bool following_ = false;
  WORD followId_ = 0;
  WORD utf8Id_ = 0;
  // The followed file as last seen: which file the name led to, and its
  // size (a stream's: the bytes copied).
  sys::FileVersion followed_;
  std::int64_t followedSize_ = 0;

  static constexpr UINT_PTR kFollowTimer = 1;
  static constexpr UINT_PTR kSettleTimer = 2;
  static constexpr UINT kStreamReadable = WM_USER + 0x100;
};

}  // namespace zt
