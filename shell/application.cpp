/*
 * Keeps the state the program's windows share and passes command bookkeeping on to the command
 * table it owns. Command ids come from two sources: that table, whose entries can be freed, and a
 * rising counter for list items, which share one handler. Fonts are copied into records that stay
 * until destruction, so the selected font can be held as a pointer into its record.
 */
#include "shell/application.h"

#include <cstdlib>
#include <cstring>

#include "shell/build_table.h"
#include "shell/settings_table.h"
#include "shell/window_object.h"
#include "support/error_report.h"

namespace zt {
namespace {

Application* theApplication = nullptr;

struct FontRecord : HeapObject {
  LOGFONT font;
};

// The height after the tab, with an optional "Ht: " before it.
int descriptionHeight(const char* rest) {
  while (*rest == '\t' || *rest == 'H' || *rest == 't' || *rest == ':' || *rest == ' ') ++rest;
  return std::atoi(rest);
}

}  // namespace

Application::Application(HINSTANCE instance) : commands_(new CommandTable), instance_(instance) {
  // Set before the frame window is made, so code running during its creation can already reach the
  // instance, though frame() is still null then.
  theApplication = this;
  frame_ =
      new WindowObject(theBuild().title, instance, nullptr, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT);
}

Application::~Application() {
  for (WORD i = 0; i < fonts_.count(); ++i) delete static_cast<FontRecord*>(fonts_.at(i));
  delete commands_;
  if (theApplication == this) theApplication = nullptr;
}

Application* Application::current() { return theApplication; }

WORD Application::allocateCommand(CommandHandler handler, CommandTarget* object,
                                  MemberHandler member, WindowObject* owner, WORD shortcut) {
  return commands_->allocate(handler, object, member, owner, shortcut, this);
}

WORD Application::allocateListCommand(CommandHandler handler) {
  if (nextListId_ > kLastListId) fatalError("Internal: Out of ID handles.");
  // One handler serves every list id, so the handler of the latest call also takes over the ids
  // given out earlier.
  listHandler_ = handler;
  return nextListId_++;
}

bool Application::runShortcut(WindowObject* owner, char character) {
  WORD id = commands_->findShortcut(owner, character);
  if (id == 0) return false;
  SendMessage(commands_->entry(id)->owner->window(), WM_COMMAND, id, 0);
  return true;
}

void Application::addFont(const LOGFONT& font) {
  auto* record = new FontRecord;
  record->font = font;
  fonts_.add(record);
}

const LOGFONT& Application::font(WORD index) const {
  return static_cast<const FontRecord*>(fonts_.at(index))->font;
}

const LOGFONT* Application::findFont(const char* description) const {
  const char* tab = std::strchr(description, '\t');
  // For "System\t8" the face length is 6 and the height 8; without a tab the whole text is the
  // face and only a record of height 0 matches.
  std::size_t faceLength =
      tab ? static_cast<std::size_t>(tab - description) : std::strlen(description);
  int height = tab ? descriptionHeight(tab) : 0;
  for (WORD i = 0; i < fonts_.count(); ++i) {
    const LOGFONT& font = static_cast<const FontRecord*>(fonts_.at(i))->font;
    // The NUL test makes the face exact: "Sys" would otherwise match "System".
    if (std::strncmp(font.lfFaceName, description, faceLength) == 0 &&
        font.lfFaceName[faceLength] == 0 && font.lfHeight == height)
      return &font;
  }
  return nullptr;
}

bool Application::selectFont(const char* description) {
  const LOGFONT* font = findFont(description);
  if (!font) return false;
  selectedFont_ = font;
  // Without a frame the choice is still kept, for windowFont to answer.
  if (!frame_) return true;
  frame_->setFont(*font);
  for (HWND child = GetWindow(frame_->window(), GW_CHILD); child;
       child = GetNextWindow(child, GW_HWNDNEXT)) {
    if (auto* object = reinterpret_cast<WindowObject*>(GetWindowLongPtr(child, 0)))
      object->setFont(*font);
  }
  return true;
}

const LOGFONT* Application::windowFont() const {
  return selectedFont_ ? selectedFont_ : findFont(kSystemFontDescription);
}

}  // namespace zt
