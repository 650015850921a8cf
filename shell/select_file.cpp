/*
 * Turns a directory and a file spec into either one chosen name or a fresh pair of lists. The
 * constructor lays out the controls and ties ids to handlers; the lists first fill when their
 * handlers get WM_INITDIALOG. After that a click on a file, a choice of directory and Ok all lead
 * to applySpec(), which reads the controls and writes the outcome back to them. Its true answer
 * closes the dialog only from Ok or a double click on a file.
 */
#include "shell/select_file.h"

#include <cstring>

#include "shell/application.h"
#include "shell/build_table.h"
#include "shell/control_styles.h"
#include "support/string_utils.h"
#include "system/environment.h"
#include "system/file_access.h"
#include "system/path_name.h"

namespace zt {
namespace {

constexpr int kRows = 17;
// Linux names reach far past the 128 characters of a DOS path.
constexpr std::uint16_t kNameLimit = 4096;

// LBS_NOTIFY makes the lists send the selection and double-click codes that the handlers wait for.
constexpr WORD kNotifySorted = static_cast<WORD>(LBS_NOTIFY | LBS_SORT);

constexpr UINT kFileAttributes = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE;
// DDL_EXCLUSIVE keeps ordinary files out; without it they would be listed among the directories.
constexpr UINT kDirectoryAttributes = DDL_EXCLUSIVE | DDL_DRIVES | DDL_DIRECTORY;

bool hasWildcard(const char* text) { return std::strpbrk(text, "*?") != nullptr; }

void endWithSlash(CharBuf& path) {
  std::uint16_t length = textLength(path);
  if (length == 0 || path.data()[length - 1] != '/') appendText(path, "/");
}

// The text of the list's selected line; empty when none is selected.
void selectedLine(HWND dialog, WORD listId, CharBuf& out) {
  out.data()[0] = '\0';
  LRESULT selection = SendDlgItemMessage(dialog, listId, LB_GETCURSEL, 0, 0);
  if (selection < 0) return;
  LRESULT length =
      SendDlgItemMessage(dialog, listId, LB_GETTEXTLEN, static_cast<WPARAM>(selection), 0);
  // A line this long leaves `out` empty; otherwise at most 4095 + 1 characters are needed, which
  // fits the 16-bit capacity.
  if (length < 0 || length >= kNameLimit) return;
  CharBuf line(static_cast<std::uint16_t>(length + 1));
  line.data()[0] = '\0';
  SendDlgItemMessage(dialog, listId, LB_GETTEXT, static_cast<WPARAM>(selection),
                     reinterpret_cast<LPARAM>(line.data()));
  sys::copyText(out, line.data());
}

// "[name]" or "[/place] (Network)": the name between the brackets.
void unbracketed(const char* line, CharBuf& out) {
  out.data()[0] = '\0';
  if (line[0] != '[') return;
  const char* close = std::strchr(line, ']');
  // In "[/mnt] (Network)" the closing bracket is at 5, so 5 - 0 - 1 = 4 characters are copied:
  // "/mnt".
  std::size_t length = close ? static_cast<std::size_t>(close - line - 1) : std::strlen(line + 1);
  sys::copyText(out, line + 1, length);
}

}  // namespace

SelectFileDialog::SelectFileDialog(CharBuf& result)
    : DialogBuilder("Select File", theBuild().selectFileColumns, kRows, false, kDefaultDialogStyle),
      result_(result) {
  Application* application = Application::current();
  // The directory line and the spec field have ids but no handlers: applySpec() reads them when
  // another control calls for it.
  directoryId_ = application->reserveCommand();
  filesId_ = commandFor(memberHandler(&SelectFileDialog::fileListCommand));
  directoriesId_ = commandFor(memberHandler(&SelectFileDialog::directoryListCommand));
  specId_ = application->reserveCommand();
  okId_ = commandFor(memberHandler(&SelectFileDialog::accept));
  WORD cancelId = commandFor(memberHandler(&DialogBuilder::cancelDialog));

  addControl("Directory:", kControlStatic, 0, 0, 0, 1, 1, 15, 1);
  addControl("", kControlStatic, 0, 0, directoryId_, 12, 1, 39, 1);
  addControl("File Spec:", kControlStatic, 0, 0, 0, 1, 3, 15, 1);
  addControl(result.data(), kControlEdit, kScrollingField, 0, specId_, 12, 3, 15, 1);
  addControl("", kControlListBox, kNotifySorted, kVerticalBar, filesId_, 2, 5, 20, 10);
  addControl("", kControlListBox, kNotifySorted, kVerticalBar, directoriesId_, 24, 5, 20, 10);
  addControl("&Ok", kControlButton, kDefaultPushButton, 0, okId_, 48, 10, 8, 2);
  addControl("&Cancel", kControlButton, kPushButton, 0, cancelId, 48, 13, 8, 2);
}

void SelectFileDialog::readSpec(CharBuf& out) const {
  out.data()[0] = '\0';
  GetDlgItemText(dialog(), specId_, out.data(), out.capacity());
}

void SelectFileDialog::listFiles(char* spec) {
  DlgDirList(dialog(), spec, filesId_, directoryId_, kFileAttributes);
}

void SelectFileDialog::listDirectories(char* spec) {
  DlgDirList(dialog(), spec, directoriesId_, directoryId_, kDirectoryAttributes);
}

bool SelectFileDialog::applySpec() {
  CharBuf path(kNameLimit);
  path.data()[0] = '\0';
  // Without bracketed lines, DlgDirSelectEx gives the selected directory. It fails when no
  // directory is selected, and then the directory line is the starting point.
  bool fromList = !theBuild().bracketedDirectoryList &&
                  DlgDirSelectEx(dialog(), path.data(), path.capacity(), directoriesId_);
  if (!fromList) GetDlgItemText(dialog(), directoryId_, path.data(), path.capacity());
  endWithSlash(path);

  CharBuf spec(kNameLimit);
  readSpec(spec);
  // An absolute spec replaces the directory, which is also how a place such as "[/mnt]" is entered
  // from the list.
  if (spec.data()[0] == '/') {
    sys::copyText(path, spec.data());
  } else {
    appendText(path, spec);
  }

  CharBuf full(kNameLimit);
  if (!sys::absoluteName(path.data(), full)) return false;
  // A directory typed or chosen by name is entered and listed whole.
  if (sys::isDirectory(full.data())) {
    endWithSlash(full);
    appendText(full, "*");
  }
  // On failure the spec field, the lists and result_ keep what they had, and the dialog stays
  // open.
  CharBuf directory(kNameLimit);
  if (!sys::directoryOf(full.data(), directory) || !sys::changeDirectory(directory.data())) {
    return false;
  }
  SetDlgItemText(dialog(), specId_, sys::baseName(full.data()));
  if (!hasWildcard(full.data())) {
    sys::copyText(result_, full.data());
    return true;
  }
  listFiles(full.data());
  listDirectories(full.data());
  return false;
}

WORD SelectFileDialog::fileListCommand(HWND, WORD, UINT message, LPARAM parameter) {
  if (message == WM_INITDIALOG) {
    listFiles(result_.data());
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  switch (HIWORD(parameter)) {
    case LBN_SELCHANGE: {
      CharBuf name(kNameLimit);
      selectedLine(dialog(), filesId_, name);
      SetDlgItemText(dialog(), specId_, name.data());
      // The answer is ignored: a click may already write result_, so its content is a choice only
      // if the dialog is not cancelled.
      applySpec();
      return 1;
    }
    case LBN_DBLCLK:
      if (applySpec()) EndDialog(dialog(), 1);
      return 1;
    default:
      return 0;
  }
}

WORD SelectFileDialog::directoryListCommand(HWND, WORD, UINT message, LPARAM parameter) {
  if (message == WM_INITDIALOG) {
    listDirectories(result_.data());
    return 1;
  }
  if (message != WM_COMMAND || HIWORD(parameter) != LBN_SELCHANGE) return 0;
  if (theBuild().bracketedDirectoryList) {
    CharBuf line(kNameLimit);
    selectedLine(dialog(), directoriesId_, line);
    CharBuf chosen(kNameLimit);
    unbracketed(line.data(), chosen);
    // No selection, or a line without a bracket, moves nowhere.
    if (chosen.data()[0] == '\0') return 1;
    endWithSlash(chosen);
    // A file name in the spec field would leave the lists behind the move;
    // without a pattern the new directory is listed whole.
    CharBuf spec(kNameLimit);
    readSpec(spec);
    appendText(chosen, hasWildcard(spec.data()) ? spec.data() : "*");
    SetDlgItemText(dialog(), specId_, chosen.data());
  }
  applySpec();
  // What is typed in the new directory is its spec or a file's name: keys
  // left with the list would search it, or press a button by its letter.
  SetFocus(GetDlgItem(dialog(), specId_));
  return 1;
}

WORD SelectFileDialog::accept(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // A pattern or a directory only refills the lists, so the user can go on choosing.
  if (applySpec()) EndDialog(dialog(), 1);
  return 1;
}

}  // namespace zt
