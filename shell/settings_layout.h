// The bytes of the settings file, the same in both builds (16-bit values
// little-endian):
//
//   0    "VOVEVE", no terminator
//   6    the seven entries in table order, each laid out by its type:
//        on/off and number: value 1; colour: its three stored words
//        (SettingsTable::storedColour: red, green, blue, or in the
//        terminal's file a text colour number and two unused words);
//        text and font: the whole 80-byte text field
//   106  a 16-bit 0
#pragma once

#include <cstddef>

#include "shell/settings_table.h"

namespace zt {

inline constexpr std::size_t kSettingsFileSize = 108;

void encodeSettings(const SettingsTable& table, unsigned char (&out)[kSettingsFileSize]);

// Fills the table from a file's whole content and answers true, only when
// it is exactly kSettingsFileSize bytes opening with "VOVEVE"; otherwise
// the table is left as it was.  The values read are kept in range.
bool decodeSettings(const unsigned char* bytes, std::size_t size, SettingsTable& table);

}  // namespace zt
