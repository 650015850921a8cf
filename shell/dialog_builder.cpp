/*
 * Builds a dialog template in memory from sizes given in character columns and rows, then runs it
 * modally or modelessly. The constructor measures the frame window's font and client area, and
 * later placements reuse those figures. Controls must be added before a run, because each run
 * gives Windows a copy of the template. The builder itself travels as the parameter of
 * WM_INITDIALOG. A modal run cleans up after itself, while a modeless dialog lasts until destroy.
 */
#include "shell/dialog_builder.h"

#include <cstring>

#include "shell/application.h"
#include "shell/exported_procedures.h"
#include "shell/window_object.h"
#include "support/error_report.h"

namespace zt {
namespace {

constexpr DWORD kModalFrame = DS_MODALFRAME;
constexpr int kFieldColumns = 6;

// Null when there is no application or its frame is gone.
HWND frameWindow() {
  Application* application = Application::current();
  return application && application->frame() ? application->frame()->window() : nullptr;
}

HINSTANCE programInstance() {
  Application* application = Application::current();
  return application ? application->instance() : nullptr;
}

DialogBaseUnits dialogBaseUnits() {
  // Widening through DWORD keeps a set top bit from spreading into the upper half; the low word is
  // the horizontal unit, the high word the vertical.
  auto units = static_cast<std::uintptr_t>(static_cast<DWORD>(GetDialogBaseUnits()));
  return {LOWORD(units), HIWORD(units)};
}

FARPROC dialogProcedure() {
  return MakeProcInstance(reinterpret_cast<FARPROC>(&STD_DLG_PROC), programInstance());
}

}  // namespace

// The focus is noted before any dialog exists, so that destroy can give it back.
DialogBuilder::DialogBuilder(const char* title, int columns, int rows, bool setFont, DWORD style)
    : previousFocus_(GetFocus()) {
  HWND frame = frameWindow();
  HDC dc = GetDC(frame);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  ReleaseDC(frame, dc);
  // With an average width of 8 and a line height of 16, 40 columns by 10 rows make 320 by 160
  // pixels.
  cell_ = {metrics.tmAveCharWidth, metrics.tmHeight + metrics.tmExternalLeading};
  base_ = dialogBaseUnits();
  GetClientRect(frame, &frameClient_);

  width_ = columns * cell_.characterWidth;
  const int height = rows * cell_.lineHeight;
  // Only the default value is replaced by the modal frame; another style is taken as given.
  if (style == kDefaultDialogStyle) style = kModalFrame;
  if (setFont) style |= DS_SETFONT;
  DialogSpan across = CentredHorizontally(frameClient_.right, width_, base_);
  DialogSpan down = CentredVertically(frameClient_.bottom, height, base_);
  template_ = new DialogTemplate(title ? title : " ", style,
                                 {across.origin, down.origin, across.extent, down.extent});
}

DialogBuilder::~DialogBuilder() { delete template_; }

WORD DialogBuilder::paint(PAINTSTRUCT*) { return 0; }
WORD DialogBuilder::moved(LPARAM) { return 0; }

std::uint16_t DialogBuilder::addControl(const char* text, int classIndex, WORD styleLow,
                                        WORD styleHigh, WORD id, int column, int row, int columns,
                                        int rows) {
  PlacedControl placed =
      PlaceControl(classIndex, styleLow, styleHigh, column, row, columns, rows, cell_, base_);
  return template_->addControl(classIndex, placed.place, id, placed.style, text);
}

WORD DialogBuilder::addLabelledField(const char* label, const char* initialText, int column,
                                     int row, int fieldColumn) {
  // The label's box is two columns wider than its text: "Base" gets 6.
  addControl(label, kControlStatic, 0, 0, 0, column, row, static_cast<int>(std::strlen(label)) + 2,
             1);
  // The reserved id has no handler, so dispatching the field's notifications answers 0.
  WORD id = Application::current()->reserveCommand();
  addControl(initialText, kControlEdit, 0, 0, id, fieldColumn, row, kFieldColumns, 1);
  return id;
}

void DialogBuilder::setRows(int rows) {
  // Origin and extent are both worked out again, so the dialog stays centred at its new height.
  DialogSpan down = CentredVertically(frameClient_.bottom, rows * cell_.lineHeight, base_);
  template_->setVertical(down.origin, down.extent);
}

void DialogBuilder::setColumns(int columns) {
  DialogSpan across =
      CentredHorizontally(frameClient_.right, columns * cell_.characterWidth, base_);
  template_->setHorizontal(across.origin, across.extent);
}

HGLOBAL DialogBuilder::templateBlock() const {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, template_->size());
  void* bytes = block ? GlobalLock(block) : nullptr;
  // Covers a failed allocation and a failed lock alike, so the copy below has a valid target.
  if (!bytes) fatalError("Out of memory for a dialog template.");
  std::memcpy(bytes, template_->bytes(), template_->size());
  GlobalUnlock(block);
  return block;
}

void DialogBuilder::runModal() {
  // Must come before templateBlock, which copies the template as it stands.
  template_->addStyle(DS_SYSMODAL);
  HGLOBAL block = templateBlock();
  FARPROC procedure = dialogProcedure();
  // Returns only once the dialog has ended, so the procedure and block can be released right after
  // it.
  DialogBoxIndirectParam(programInstance(), block, frameWindow(),
                         reinterpret_cast<DLGPROC>(procedure), reinterpret_cast<LPARAM>(this));
  FreeProcInstance(procedure);
  GlobalFree(block);
}

void DialogBuilder::runModeless() {
  // A modeless dialog is not shown on creation unless its template has this style.
  template_->addStyle(WS_VISIBLE);
  HGLOBAL block = templateBlock();
  // Kept in the object because the dialog goes on using it after this method returns.
  procedure_ = dialogProcedure();
  HWND made = CreateDialogIndirectParam(programInstance(), block, frameWindow(),
                                        reinterpret_cast<DLGPROC>(procedure_),
                                        reinterpret_cast<LPARAM>(this));
  GlobalFree(block);
  // A handle already stored during creation is kept.
  if (!dialog_) dialog_ = made;
}

void DialogBuilder::invalidate(bool erase) { InvalidateRect(dialog_, nullptr, erase ? 1 : 0); }

void DialogBuilder::destroy(bool deleteBuilder) {
  // Set only by a modeless run. The window goes first, since destroying it still sends messages to
  // the procedure.
  if (procedure_) {
    if (dialog_) DestroyWindow(dialog_);
    FreeProcInstance(procedure_);
    procedure_ = nullptr;
  }
  delete template_;
  // Cleared so that the destructor does not delete the template a second time.
  template_ = nullptr;
  if (previousFocus_) SetFocus(previousFocus_);
  // Must stay last, as no member may be touched afterwards; it also requires a builder made with
  // new.
  if (deleteBuilder) delete this;
}

WORD DialogBuilder::cancelDialog(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // Cancelling and closing both end the dialog with 1, and runModal drops that result, so this
  // flag is what tells them apart.
  cancelled_ = 1;
  EndDialog(dialog_, 1);
  return 1;
}

WORD DialogBuilder::closeDialog(HWND, WORD, UINT message, LPARAM) {
  if (message != WM_COMMAND) return 0;
  EndDialog(dialog_, 1);
  return 1;
}

WORD DialogBuilder::commandFor(MemberHandler handler) {
  // The entry has no owner, so freeCommandsOf does not release it; it has to be freed by its id.
  return Application::current()->allocateCommand(nullptr, this, handler, nullptr, 0);
}

}  // namespace zt
