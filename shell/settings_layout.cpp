/*
 * Converts between a settings table and the fixed 108 bytes of its file. Both directions walk the
 * entries in table order and let each entry's type decide how many bytes it takes, so the two
 * loops must stay in step. Colours pass through the table's stored-colour methods, which hide how
 * the builds differ.
 */
#include "shell/settings_layout.h"

#include <cstdint>
#include <cstring>

namespace zt {
namespace {

constexpr char kSignature[] = "VOVEVE";
// Without the terminating NUL, which sizeof would count.
constexpr std::size_t kSignatureLength = 6;

bool hasValue(const SettingEntry& entry) {
  return entry.type == kSettingOnOff || entry.type == kSettingNumber;
}

bool hasText(const SettingEntry& entry) {
  return entry.type == kSettingText || entry.type == kSettingFont;
}

// Takes the pointer by reference and moves it on by two bytes.
void putValue(unsigned char*& at, std::int16_t value) {
  auto bits = static_cast<std::uint16_t>(value);
  *at++ = static_cast<unsigned char>(bits & 0xFF);
  *at++ = static_cast<unsigned char>(bits >> 8);
}

// The bytes FC FF give 0xFFFC, which is -4 as a signed value.
std::int16_t takeValue(const unsigned char*& at) {
  auto bits = static_cast<std::uint16_t>(at[0] | at[1] << 8);
  at += 2;
  return static_cast<std::int16_t>(bits);
}

}  // namespace

void encodeSettings(const SettingsTable& table, unsigned char (&out)[kSettingsFileSize]) {
  unsigned char* at = out;
  std::memcpy(at, kSignature, kSignatureLength);
  at += kSignatureLength;
  for (int i = 0; i < SettingsTable::kCount; ++i) {
    const SettingEntry& entry = table.entry(i);
    if (hasValue(entry)) putValue(at, entry.value[0]);
    if (entry.type == kSettingColour) {
      ColourWords words;
      table.storedColour(i, words);
      for (std::int16_t word : words) putValue(at, word);
    }
    if (hasText(entry)) {
      std::memcpy(at, entry.text, kSettingTextSize);
      at += kSettingTextSize;
    }
  }
  // Fills offsets 106 and 107, the end of the array.
  putValue(at, 0);
}

bool decodeSettings(const unsigned char* bytes, std::size_t size, SettingsTable& table) {
  // The size is tested first, so memcmp never reads beyond a short input.
  if (size != kSettingsFileSize || std::memcmp(bytes, kSignature, kSignatureLength) != 0)
    return false;
  const unsigned char* at = bytes + kSignatureLength;
  for (int i = 0; i < SettingsTable::kCount; ++i) {
    SettingEntry& entry = table.entry(i);
    if (hasValue(entry)) entry.value[0] = takeValue(at);
    if (entry.type == kSettingColour) {
      ColourWords words;
      for (std::int16_t& word : words) word = takeValue(at);
      table.setStoredColour(i, words);
    }
    if (hasText(entry)) {
      std::memcpy(entry.text, at, kSettingTextSize);
      at += kSettingTextSize;
    }
  }
  table.keepInRange();
  return true;
}

}  // namespace zt
