/*
 * Turns one Qt key press into the key message and the character bytes that a Windows window
 * procedure expects. translateKey drops bare modifiers, asks virtualKeyOf for the virtual key and
 * then picks the characters. Alt returns early with WM_SYSCHAR, Ctrl with a letter gives a control
 * code, a named key gives its table character, and other text without Ctrl goes through
 * typedBytes. Nothing is kept here between calls.
 */
#include "adapter/qt/key_translation.h"

#include "adapter/qt/display_text.h"

namespace zt::qt {
namespace {

struct NamedKey {
  int key;
  WPARAM virtualKey;
  char character;  // what the key types on its own, 0 for nothing
};

// Two Qt keys can share a virtual key: Backtab gives VK_TAB as Tab does, and Enter gives VK_RETURN
// as Return does.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Escape, VK_ESCAPE, 27}, {Qt::Key_Backspace, VK_BACK, 8},
    {Qt::Key_Tab, VK_TAB, 9},        {Qt::Key_Backtab, VK_TAB, 9},
    {Qt::Key_Return, VK_RETURN, 13}, {Qt::Key_Enter, VK_RETURN, 13},
    {Qt::Key_Space, VK_SPACE, ' '},  {Qt::Key_PageUp, VK_PRIOR, 0},
    {Qt::Key_PageDown, VK_NEXT, 0},  {Qt::Key_End, VK_END, 0},
    {Qt::Key_Home, VK_HOME, 0},      {Qt::Key_Left, VK_LEFT, 0},
    {Qt::Key_Up, VK_UP, 0},          {Qt::Key_Right, VK_RIGHT, 0},
    {Qt::Key_Down, VK_DOWN, 0},      {Qt::Key_Insert, VK_INSERT, 0},
    {Qt::Key_Delete, VK_DELETE, 0},
};

bool isModifier(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
         key == Qt::Key_NumLock || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

// Writes character on every path; it stays 0 for a key outside the table. A result of 0 means no
// virtual key.
WPARAM virtualKeyOf(int key, char& character) {
  character = 0;
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) {
      character = named.character;
      return named.virtualKey;
    }
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<WPARAM>(key - Qt::Key_F1);
  // Qt's codes for these keys equal their ASCII codes, which Windows also uses as virtual keys, so
  // Key_A passes through as 'A'.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
    return static_cast<WPARAM>(key);
  return 0;
}

}  // namespace

KeyMessages translateKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  KeyMessages messages;
  if (isModifier(key)) return messages;
  bool alt = modifiers & Qt::AltModifier;
  bool control = modifiers & Qt::ControlModifier;
  char named = 0;
  messages.virtualKey = virtualKeyOf(key, named);
  if (messages.virtualKey) messages.keyMessage = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
  bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
  if (alt) {
    // Alt+letter or digit names a command or a menu: its character as
    // typed without Alt.
    messages.characterMessage = WM_SYSCHAR;
    // Built from the key and not from text, so Alt+Shift+S gives 'S' whatever Qt reports as text.
    if (letter) {
      bool shifted = modifiers & Qt::ShiftModifier;
      messages.characters =
          std::string(1, static_cast<char>((shifted ? 'A' : 'a') + key - Qt::Key_A));
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
      messages.characters = std::string(1, static_cast<char>('0' + key - Qt::Key_0));
    }
    return messages;
  }
  if (control && letter) {
    // Ctrl+C gives 1 + 2 = 3.
    messages.characters = std::string(1, static_cast<char>(1 + key - Qt::Key_A));
  } else if (named) {
    messages.characters = std::string(1, named);
  } else if (!control) {
    // Qt reports the control characters of named keys as text too; every
    // other printable text is typed.
    QString printable;
    for (QChar c : text) {
      if (c.unicode() >= 0x20 && c.unicode() != 0x7F) printable.append(c);
    }
    messages.characters = typedBytes(printable);
  }
  return messages;
}

}  // namespace zt::qt
