/*
 * Lets the user keep a list of line templates and pick one for the view. The list box is the
 * working copy: loadList fills it from one path as the dialog starts, the button handlers change
 * it, and save writes it to a second path, which may differ. choose and useDefault also hand a
 * template to takeTemplate, which changes the caller's LineTemplate in place. fieldsCommand runs
 * the dialog and afterwards fits the view to the new template.
 */
#include "viewer/field_definitions.h"

#include <cstring>

#include "shell/control_styles.h"
#include "shell/standard_dialogs.h"
#include "support/error_report.h"
#include "support/string_collection.h"
#include "support/string_utils.h"
#include "system/data_file.h"
#include "system/path_name.h"
#include "viewer/field_definitions_file.h"
#include "viewer/view_window.h"

namespace zt {
namespace {

// A definition with its terminator.
constexpr std::uint16_t kDefinitionBuffer = kDefinitionLimit + 1;

// A new buffer holding the text of the list's item `index`.
CharBuf* listItem(HWND dialog, WORD listId, int index) {
  auto at = static_cast<WPARAM>(index);
  LRESULT length = SendDlgItemMessage(dialog, listId, LB_GETTEXTLEN, at, 0);
  // The length leaves out the terminator, so 5 characters take 6 bytes. A failed query answers a
  // negative length and ends as an empty string. The caller owns the buffer.
  auto* text = new CharBuf(static_cast<std::uint16_t>(length > 0 ? length + 1 : 1));
  text->data()[0] = '\0';
  if (length > 0)
    SendDlgItemMessage(dialog, listId, LB_GETTEXT, at, reinterpret_cast<LPARAM>(text->data()));
  return text;
}

struct Button {
  const char* text;
  MemberHandler handler;
  int column;
};

}  // namespace

FieldDefinitionsDialog::FieldDefinitionsDialog(const char* readFrom, const char* writeTo,
                                               LineTemplate& lineTemplate)
    : DialogBuilder("Field Definitions", 70, 20, false, kDefaultDialogStyle),
      readFrom_(static_cast<std::uint16_t>(std::strlen(readFrom) + 1)),
      writeTo_(static_cast<std::uint16_t>(std::strlen(writeTo) + 1)),
      lineTemplate_(lineTemplate) {
  std::strcpy(readFrom_.data(), readFrom);
  std::strcpy(writeTo_.data(), writeTo);
  // loadList is the list box's own handler, so the items are read on WM_INITDIALOG, when the
  // control exists to take them.
  listId_ = commandFor(memberHandler(&FieldDefinitionsDialog::loadList));
  addControl("", kControlListBox, kNotify, kVerticalBar, listId_, 1, 1, 68, 14);
  using Dialog = FieldDefinitionsDialog;
  const Button buttons[] = {
      {"&Ok", memberHandler(&Dialog::choose), 1},
      {"&Add", memberHandler(&Dialog::add), 13},
      {"&Delete", memberHandler(&Dialog::remove), 24},
      {"&Edit", memberHandler(&Dialog::edit), 36},
      {"de&Fault", memberHandler(&Dialog::useDefault), 48},
      {"&Cancel", memberHandler(&DialogBuilder::cancelDialog), 61},
  };
  for (const Button& button : buttons)
    addControl(button.text, kControlButton, kPushButton, 0, commandFor(button.handler),
               button.column, 16, 8, 2);
}

WORD FieldDefinitionsDialog::loadList(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  StringCollection definitions;
  if (readDefinitions(readFrom_.data(), definitions) == DefinitionsFile::kForeign) {
    // From here on save writes nothing, since the list does not hold what the unreadable file
    // does.
    foreign_ = true;
    warning("Can't read %s.", sys::baseName(readFrom_.data()));
    return 1;
  }
  for (std::uint16_t i = 0; i < definitions.count(); ++i)
    SendDlgItemMessage(dialog(), listId_, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(definitions.at(i)->data()));
  return 1;
}

// Answers the selected index, or -1 with `text` left untouched. A null `text` asks for the index
// alone. Otherwise the item is copied, cut to the capacity less one, and the zeroed buffer
// supplies the terminator that strncpy leaves off a cut string.
int FieldDefinitionsDialog::selection(CharBuf* text) const {
  auto index = static_cast<int>(SendDlgItemMessage(dialog(), listId_, LB_GETCURSEL, 0, 0));
  if (index < 0) return -1;
  if (!text) return index;
  CharBuf* item = listItem(dialog(), listId_, index);
  std::memset(text->data(), 0, text->capacity());
  std::strncpy(text->data(), item->data(), text->capacity() - 1u);
  delete item;
  return index;
}

void FieldDefinitionsDialog::save() const {
  if (foreign_) return;
  StringCollection definitions;
  auto count = static_cast<int>(SendDlgItemMessage(dialog(), listId_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) definitions.add(listItem(dialog(), listId_, i));
  writeDefinitions(writeTo_.data(), definitions);
}

void FieldDefinitionsDialog::takeTemplate(const char* source) {
  // A template that reads no bytes would show every byte as an empty line.
  LineTemplate trial(source);
  SilentPresenter silent;
  ReportPresenter* before = setReportPresenter(&silent);
  expandTemplate(trial);
  // The previous presenter has to be back before the warning and the real expansion below, or
  // their reports would go to the local one.
  setReportPresenter(before);
  if (trial.bytesPerLine() < 1) {
    warning("Template shows no bytes.");
    return;
  }
  lineTemplate_.setSource(source);
  expandTemplate(lineTemplate_);
  templateChanged_ = true;
}

WORD FieldDefinitionsDialog::choose(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf text(kDefinitionBuffer);
  int index = selection(&text);
  save();
  // A template that takeTemplate turns down still closes the dialog, with the view's template as
  // it was; so does an empty selection, without a warning.
  if (index >= 0) takeTemplate(text.data());
  EndDialog(dialog(), 1);
  return 1;
}

WORD FieldDefinitionsDialog::add(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf text(kDefinitionBuffer);
  // selection leaves the buffer alone when nothing is selected, so it is cleared first. Otherwise
  // the selected definition is the starting text for the new one.
  std::memset(text.data(), 0, text.capacity());
  selection(&text);
  auto* box = new InputBox("New Definition", text);
  bool accepted = !box->cancelled();
  box->destroy(true);
  if (accepted && text.data()[0] != '\0')
    SendDlgItemMessage(dialog(), listId_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.data()));
  save();
  return 1;
}

WORD FieldDefinitionsDialog::edit(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf text(kDefinitionBuffer);
  int index = selection(&text);
  if (index >= 0) {
    auto* box = new InputBox("Edit Definition", text);
    bool accepted = !box->cancelled();
    box->destroy(true);
    if (accepted && text.data()[0] != '\0') {
      auto at = static_cast<WPARAM>(index);
      // Deleting and inserting at the same index keeps the definition's place: item 2 of 5 is
      // still item 2.
      SendDlgItemMessage(dialog(), listId_, LB_DELETESTRING, at, 0);
      SendDlgItemMessage(dialog(), listId_, LB_INSERTSTRING, at,
                         reinterpret_cast<LPARAM>(text.data()));
    }
  }
  save();
  return 1;
}

WORD FieldDefinitionsDialog::remove(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  int index = selection(nullptr);
  if (index >= 0)
    SendDlgItemMessage(dialog(), listId_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  save();
  return 1;
}

WORD FieldDefinitionsDialog::useDefault(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // The default goes to the view's template only; the list box, and so the saved file, gains no
  // entry.
  takeTemplate(kDefaultLineTemplate);
  save();
  EndDialog(dialog(), 1);
  return 1;
}

WORD ViewWindow::fieldsCommand(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  CharBuf found(256);
  CharBuf target(256);
  sys::locateDataFile(kFieldDefinitionsName, found);
  sys::dataFileTarget(kFieldDefinitionsName, target);
  // Taken before the dialog runs, because the dialog may change lineTemplate_ and the offset must
  // be that of the old layout.
  std::int64_t offset = topOffset();
  auto* dialog = new FieldDefinitionsDialog(found.data(), target.data(), lineTemplate_);
  dialog->runModal();
  bool changed = dialog->templateChanged();
  dialog->destroy(true);
  if (!changed) return 1;
  // A new record length moves the dump's lines: the top keeps its byte.
  if (dumpMode() && offset >= 0) {
    position_.dumpSource->setRecordLength(recordLength());
    goToOffset(offset);
  }
  invalidateAll();
  return 1;
}

}  // namespace zt
