#!/usr/bin/env python3
"""Writes support/unicode_width_ranges.h: how many cells each code point
takes on a text screen, from the Unicode database of Python's unicodedata.

    scripts/unicode_width_ranges.py > support/unicode_width_ranges.h

The table is committed, so a build never depends on the machine's own
Unicode data; run this again only to move to another Unicode version.

It also writes the class of every code point below U+10000 as a packed
table, and the first bytes of the marks' UTF-8 forms, so that a row sees
at a glance that no mark follows a character.

Every code point falls in one class, the first that holds:
  hidden  not shown as itself: controls (Cc), format characters (Cf, the
          bidirectional controls among them), the line and paragraph
          separators (Zl, Zp), surrogates (Cs) and unassigned code points
          (Cn, the noncharacters too), whose width no terminal agrees on
  mark    no cell of its own, drawn on the character before: nonspacing
          and enclosing marks (Mn, Me), and the Hangul vowels and final
          consonants that join the syllable's first letter
          (U+1160-U+11FF, U+D7B0-U+D7FF)
  wide    two cells: East Asian Wide and Fullwidth (W, F)
  narrow  one cell: everything else (not listed in the table)
"""

import sys
import unicodedata

HIDDEN_CATEGORIES = {"Cc", "Cf", "Zl", "Zp", "Cs", "Cn"}
MARK_CATEGORIES = {"Mn", "Me"}
JOINING_JAMO = [(0x1160, 0x11FF), (0xD7B0, 0xD7FF)]


def char_class(code):
    char = chr(code)
    category = unicodedata.category(char)
    if category in HIDDEN_CATEGORIES:
        return "kHidden"
    if category in MARK_CATEGORIES:
        return "kMark"
    if any(first <= code <= last for first, last in JOINING_JAMO):
        return "kMark"
    if unicodedata.east_asian_width(char) in ("W", "F"):
        return "kWide"
    return None


def ranges():
    current = None
    for code in range(0x110000):
        kind = char_class(code)
        if current and current[2] == kind and current[1] == code - 1:
            current[1] = code
            continue
        if current and current[2]:
            yield tuple(current)
        current = [code, code, kind]
    if current and current[2]:
        yield tuple(current)


def main():
    rows = list(ranges())
    out = sys.stdout
    out.write(
        "// How many cells a code point takes, by ranges of code points in\n"
        "// ascending order; a code point in no range is narrow.  Made by\n"
        "// scripts/unicode_width_ranges.py from Unicode %s (the unicodedata of\n"
        "// Python %d.%d); do not edit.\n"
        % (unicodedata.unidata_version, sys.version_info[0], sys.version_info[1])
    )
    out.write("#pragma once\n\n")
    out.write('#include "support/unicode_width.h"\n\n')
    out.write("namespace zt {\n\n")
    out.write(
        'inline constexpr char kUnicodeVersion[] = "%s";\n\n' % unicodedata.unidata_version
    )
    out.write("struct UnicodeRange {\n")
    out.write("  char32_t first;\n  char32_t last;\n  CharClass kind;\n};\n\n")
    out.write("// clang-format off\n")
    out.write("inline constexpr UnicodeRange kUnicodeRanges[] = {\n")
    for first, last, kind in rows:
        out.write("    {0x%04X, 0x%04X, CharClass::%s},\n" % (first, last, kind))
    out.write("};\n")
    out.write("// clang-format on\n\n")
    kinds = {"kNarrow": 0, "kWide": 1, "kMark": 2, "kHidden": 3}
    packed = [0] * (0x10000 // 4)
    for first, last, kind in rows:
        for code in range(first, min(last, 0xFFFF) + 1):
            packed[code // 4] |= kinds[kind] << (code % 4 * 2)
    out.write("// The class of every code point below U+10000, two bits each (the\n")
    out.write("// CharClass values, code point 4n + i in bits 2i and 2i + 1 of byte n),\n")
    out.write("// so that laying out a row takes one look-up per character.\n")
    out.write("// clang-format off\n")
    out.write("inline constexpr unsigned char kBasicPlaneClasses[0x4000] = {\n")
    for row in range(0, len(packed), 16):
        out.write("    %s,\n" % ", ".join("0x%02X" % b for b in packed[row:row + 16]))
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("// The class of a code point below U+10000.\n")
    out.write("constexpr CharClass basicPlaneClass(char32_t code) {\n")
    out.write("  return static_cast<CharClass>(kBasicPlaneClasses[code / 4] >> code % 4 * 2 & 3);\n")
    out.write("}\n\n")
    leads = set(chr(code).encode("utf-8")[0]
                for first, last, kind in rows if kind == "kMark"
                for code in range(first, last + 1))
    out.write("// Whether a byte is the first of the UTF-8 form of some mark.\n")
    out.write("// clang-format off\n")
    out.write("inline constexpr bool kMarkLeads[256] = {\n")
    for row in range(0, 256, 16):
        out.write("    %s,\n" % ", ".join("1" if b in leads else "0" for b in range(row, row + 16)))
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("}  // namespace zt\n")


if __name__ == "__main__":
    main()
