// PeekMessage of the text-mode build: the keys waiting in the input, as
// the key messages a long operation looks for between its steps.
#include <cctype>

#include "adapter/text/adapter_window.h"
#include "adapter/text/not_rewritten.h"
#include "adapter/windows_interface.h"
#include "textwin/input/keys.h"
#include "textwin/windows/event_dispatch.h"
#include "textwin/windows/translate_key.h"
#include "textwin/windows/window_lists.h"

using namespace zt;

namespace {

struct KeyName {
  std::uint16_t key;
  WPARAM virtualKey;
};

constexpr KeyName kNamedKeys[] = {
    {kKeyEsc, VK_ESCAPE},    {kKeyBackspace, VK_BACK}, {kKeyTab, VK_TAB},
    {kKeyShiftTab, VK_TAB},  {kKeyEnter, VK_RETURN},   {kKeySpace, VK_SPACE},
    {kKeyPgUp, VK_PRIOR},    {kKeyPgDn, VK_NEXT},      {kKeyEnd, VK_END},
    {kKeyHome, VK_HOME},     {kKeyLeft, VK_LEFT},      {kKeyUp, VK_UP},
    {kKeyRight, VK_RIGHT},   {kKeyDown, VK_DOWN},      {kKeyInsert, VK_INSERT},
    {kKeyDelete, VK_DELETE}, {kKeyF11, VK_F1 + 10},    {kKeyF12, VK_F1 + 11},
};

// 0 for a key without a virtual key of its own here (punctuation, the
// shifted and Ctrl forms of the function keys).
WPARAM virtualKeyOf(std::uint16_t key) {
  for (const KeyName& named : kNamedKeys) {
    if (named.key == key) return named.virtualKey;
  }
  if (key >= kKeyF1 && key <= kKeyF10 && keyCharacter(key) == 0)
    return VK_F1 + (keyScanCode(key) - keyScanCode(kKeyF1));
  // An Alt combination comes without its character.
  auto c = static_cast<unsigned char>(keyCharacter(key) ? keyCharacter(key) : TranslateKey(key, 0));
  if (std::isalnum(c)) return static_cast<WPARAM>(std::toupper(c));
  return 0;
}

}  // namespace

BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove) {
  if (first < WM_KEYFIRST || last > WM_KEYLAST || first > last) {
    reportNotRewritten("PeekMessage");
    return 0;
  }
  HWND focus = handleOf(ActiveWindow());
  if (window && window != focus) return 0;
  std::uint16_t key = 0;
  std::uint8_t shift = 0;
  if (!PeekKey(key, shift, false)) return 0;
  UINT kind = (shift & kShiftAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  if (kind < first || kind > last) return 0;
  if (remove & PM_REMOVE) PeekKey(key, shift, true);
  *message = MSG{};
  message->hwnd = focus;
  message->message = kind;
  message->wParam = virtualKeyOf(key);
  message->lParam = static_cast<LPARAM>(1 | (static_cast<DWORD>(keyScanCode(key)) << 16));
  return 1;
}
