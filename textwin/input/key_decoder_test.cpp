/*
 * Checks the decoder by feeding it terminal bytes and comparing the events that come out with
 * expected ones. One table of byte strings and events drives two tests: the first feeds each
 * string whole, the second feeds it in pieces, and both end with a pause so that a pending Esc is
 * settled. Events are compared as text, which makes a failed case readable. Further tests drive a
 * decoder step by step through waiting, a paste larger than its buffer and a sequence that fills
 * the buffer, and a last one checks the scan code helpers.
 */
#include "textwin/input/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textwin/input/keys.h"

namespace zt {
namespace {

// Enough of the screen's code page for the tests: é is 130, ü is 129.
std::uint8_t testMap(char32_t c) {
  // The result becomes the low byte of the key code with no scan code above it: é gives 130, so
  // the table expects 0x0082. Returning 0 makes the decoder send the UTF-8 bytes one by one, as
  // with the euro sign, which gives E2, 82 and AC.
  if (c == U'é') return 130;
  if (c == U'ü') return 129;
  return 0;
}

// A plain key code holds the US scan code in its high byte and the character in its low byte:
// 0x1E61 is scan code 0x1E with 'a' (0x61).
InputEvent key(std::uint16_t code, std::uint8_t shift = 0) {
  return InputEvent::keyEvent(code, shift);
}
InputEvent mouse(int column, int row, std::uint8_t buttons, MouseChange change) {
  return InputEvent::mouseEvent(column, row, buttons, change);
}

// Prints only the fields listed for the event's kind, so a difference in any other field goes
// unnoticed by the tests. key(0x1E61) becomes "key 1E61/0", and a wheel event at 9,19 with notch 1
// becomes "wheel 9,19 n1".
std::string describe(const InputEvent& e) {
  char text[64];
  if (e.kind == InputKind::kKey) {
    std::snprintf(text, sizeof text, "key %04X/%X", e.key, e.shift);
  } else if (e.kind == InputKind::kWheel) {
    std::snprintf(text, sizeof text, "wheel %d,%d n%d", e.column, e.row, e.notch);
  } else {
    std::snprintf(text, sizeof text, "mouse %d,%d b%d c%d", e.column, e.row, e.buttons,
                  static_cast<int>(e.change));
  }
  return text;
}

std::vector<std::string> describe(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) out.push_back(describe(e));
  return out;
}

// Stops at the first false from next(), which means either an empty buffer or a sequence still
// waiting; pending() tells the two apart.
std::vector<InputEvent> drain(KeyDecoder& decoder) {
  std::vector<InputEvent> events;
  InputEvent event;
  while (decoder.next(event)) events.push_back(event);
  return events;
}

// All bytes at once, then a pause.
std::vector<InputEvent> decodeAll(const std::string& bytes) {
  // A new decoder for each string keeps held mouse buttons and leftover bytes from reaching the
  // next case.
  KeyDecoder decoder(testMap);
  // The count taken is not looked at, so a table string must fit in kBufferSize bytes.
  decoder.addBytes(bytes.data(), bytes.size());
  std::vector<InputEvent> events = drain(decoder);
  // Needed for strings that could still grow into a longer sequence. Two Esc bytes may be the
  // start of Alt+F4 (Esc Esc O S), so both Esc keys come out only after this call.
  decoder.timePassed();
  for (const InputEvent& e : drain(decoder)) events.push_back(e);
  EXPECT_FALSE(decoder.pending());
  return events;
}

// In pieces of `pieces` bytes each with no pause between them, then a
// pause.
std::vector<InputEvent> decodeInPieces(const std::string& bytes,
                                       const std::vector<std::size_t>& pieces) {
  // The pieces must not add up to more than the string's length, since each is read straight from
  // its bytes at the running offset.
  KeyDecoder decoder(testMap);
  std::vector<InputEvent> events;
  std::size_t offset = 0;
  for (std::size_t piece : pieces) {
    decoder.addBytes(bytes.data() + offset, piece);
    offset += piece;
    // Draining after each piece makes the decoder look at every unfinished prefix. With Esc [ A
    // split after the Esc, this gives nothing the first time and the Up key the second.
    for (const InputEvent& e : drain(decoder)) events.push_back(e);
  }
  decoder.timePassed();
  for (const InputEvent& e : drain(decoder)) events.push_back(e);
  return events;
}

constexpr std::uint8_t S = kShiftLeft;
constexpr std::uint8_t C = kShiftCtrl;
constexpr std::uint8_t A = kShiftAlt;

struct Case {
  // A string literal assigned here ends at its first NUL, so a case containing one needs an
  // explicit length. A hex escape also swallows any hex digits after it, which is why some
  // literals are broken before a digit or a letter such as 'b'.
  std::string bytes;
  std::vector<InputEvent> events;
};

const std::vector<Case>& cases() {
  // Two encodings help when adding rows. The modifier parameter is one more than a sum of bits,
  // Shift 1, Alt 2, Ctrl 4 and Meta 8: 5 is Ctrl, and 16 is the highest accepted. Mouse reports
  // count cells from 1 and events from 0, so 5;3 is expected as 4,2.
  static const std::vector<Case> table = {
      // Characters, with the US scan codes and Shift for shifted ones.
      {"a", {key(0x1E61)}},
      {"A", {key(0x1E41, S)}},
      {"z1!", {key(0x2C7A), key(0x0231), key(0x0221, S)}},
      {" ", {key(kKeySpace)}},
      {"~", {key(0x297E, S)}},
      {"word", {key(0x1177), key(0x186F), key(0x1372), key(0x2064)}},
      // Control keys.
      {"\r", {key(kKeyEnter)}},
      {"\n", {key(0x1C0A, C)}},
      {"\t", {key(kKeyTab)}},
      {"\x1b[Z", {key(kKeyShiftTab, S)}},
      {"\x7f", {key(kKeyBackspace)}},
      {"\x08", {key(kKeyBackspace)}},
      {"\x1b", {key(kKeyEsc)}},
      {"\x1b\x1b", {key(kKeyEsc), key(kKeyEsc)}},
      {"\x01", {key(0x1E01, C)}},
      {"\x1a", {key(0x2C1A, C)}},
      {std::string("\0", 1), {key(0x0300, C)}},  // Ctrl+Space
      // Cursor and editing keys in their common spellings.
      {"\x1b[A\x1bOA\x1b[1;2A", {key(kKeyUp), key(kKeyUp), key(kKeyUp, S)}},
      {"\x1b[B\x1b[C\x1b[D", {key(kKeyDown), key(kKeyRight), key(kKeyLeft)}},
      {"\x1b[H\x1b[1~\x1bOH\x1b[7~", {key(kKeyHome), key(kKeyHome), key(kKeyHome), key(kKeyHome)}},
      {"\x1b[F\x1b[4~\x1bOF\x1b[8~", {key(kKeyEnd), key(kKeyEnd), key(kKeyEnd), key(kKeyEnd)}},
      {"\x1b[5~\x1b[6~", {key(kKeyPgUp), key(kKeyPgDn)}},
      {"\x1b[2~\x1b[3~", {key(kKeyInsert), key(kKeyDelete)}},
      {"\x1b[1;5D\x1b[1;5C", {key(kKeyCtrlLeft, C), key(kKeyCtrlRight, C)}},
      {"\x1bOd\x1bOc", {key(kKeyCtrlLeft, C), key(kKeyCtrlRight, C)}},
      {"\x1bO5D", {key(kKeyCtrlLeft, C)}},
      {"\x1b[5;5~\x1b[6;5~", {key(kKeyCtrlPgUp, C), key(kKeyCtrlPgDn, C)}},
      {"\x1b[5^\x1b[6^", {key(kKeyCtrlPgUp, C), key(kKeyCtrlPgDn, C)}},
      {"\x1b[1;3A\x1b[1;5H", {key(0x9800, A), key(kKeyCtrlHome, C)}},
      {"\x1b[a", {key(kKeyUp, S)}},
      {"\x1bOM", {key(kKeyEnter)}},
      // Function keys.
      {"\x1bOP\x1b[11~\x1b[[A\x1b[P", {key(kKeyF1), key(kKeyF1), key(kKeyF1), key(kKeyF1)}},
      {"\x1bOS\x1b[15~\x1b[[E", {key(0x3E00), key(0x3F00), key(0x3F00)}},
      {"\x1b[17~\x1b[21~\x1b[24~", {key(0x4000), key(kKeyF10), key(kKeyF12)}},
      {"\x1b[1;5S", {key(kKeyCtrlF4, C)}},
      {"\x1b[1;3S", {key(kKeyAltF4, A)}},
      {"\x1b\x1bOS", {key(kKeyAltF4, A)}},
      {"\x1b[17;3~", {key(kKeyAltF6, A)}},
      {"\x1b\x1b[17~", {key(kKeyAltF6, A)}},
      {"\x1b[19;2~", {key(kKeyShiftF8, S)}},
      {"\x1b[1;2P", {key(kKeyShiftF1, S)}},
      // Alt as an Esc prefix.
      {"\x1bx", {key(0x2D00, A)}},
      {"\x1bX", {key(0x2D00, A | S)}},
      {"\x1b-\x1b=", {key(kKeyAltMinus, A), key(kKeyAltEquals, A)}},
      {"\x1b ", {key(kKeySpace, A)}},
      {"\x1b"
       "1\x1b"
       "0",
       {key(kKeyAlt1, A), key(0x8100, A)}},
      {"\x1b\r\x1b\x7f", {key(0x1C00, A), key(0x0E00, A)}},
      {"\x1b[", {key(0x1A00, A)}},
      {"\x1bO", {key(0x1800, A | S)}},
      // SGR mouse reports, in cells counted from 0, with no column limit.
      {"\x1b[<0;5;3M\x1b[<32;6;3M\x1b[<0;6;3m",
       {mouse(4, 2, kMouseLeft, MouseChange::kLeftDown),
        mouse(5, 2, kMouseLeft, MouseChange::kMoved), mouse(5, 2, 0, MouseChange::kLeftUp)}},
      {"\x1b[<2;1;1M\x1b[<2;1;1m",
       {mouse(0, 0, kMouseRight, MouseChange::kRightDown), mouse(0, 0, 0, MouseChange::kRightUp)}},
      {"\x1b[<35;300;120M", {mouse(299, 119, 0, MouseChange::kMoved)}},
      {"\x1b[<35;0;32767M", {mouse(0, 32766, 0, MouseChange::kMoved)}},
      {"\x1b[<1;1;1M\x1b[<1;1;1m", {}},                                  // the middle button
      {"\x1b[<128;4;2M\x1b[<128;4;2m\x1b[<130;4;2M\x1b[<160;5;2M", {}},  // buttons 8 and up
      // The wheel: a notch up, one down with Ctrl held; its releases, the
      // sideways wheel, wheel moves and the extra buttons give nothing.
      {"\x1b[<64;3;2M\x1b[<81;10;20M",
       {InputEvent::wheelEvent(2, 1, -1), InputEvent::wheelEvent(9, 19, 1)}},
      {"\x1b[<64;1;1m\x1b[<66;1;1M\x1b[<67;1;1M\x1b[<96;1;1M\x1b[<193;1;1M", {}},
      // Characters outside ASCII.
      {"a\xc3\xa9"
       "b",
       {key(0x1E61), key(0x0082), key(0x3062)}},
      // With no glyph in the code page, a character is its UTF-8 bytes.
      {"\xe2\x82\xac\xf0\x9f\x98\x80",
       {key(0x00E2), key(0x0082), key(0x00AC), key(0x00F0), key(0x009F), key(0x0098), key(0x0080)}},
      {"A\xc3\xa9\xd0\x96\xe4\xb8\xad"
       "B",
       {key(0x1E41, S), key(0x0082), key(0x00D0), key(0x0096), key(0x00E4), key(0x00B8),
        key(0x00AD), key(0x3042, S)}},
      {"\x1b\xd0\x96", {key(kKeyEsc), key(0x00D0), key(0x0096)}},
      {"\xc3\xbc", {key(0x0081)}},
      // What no key sends is skipped, and decoding goes on after it.
      {"\xff\xc3"
       "a",
       {key(0x1E61)}},
      {"\xe0\x83\xa9", {}},  // an over-long form of é
      {"\x1b[?1;2c\x1b[I\x1b[200~x\x1b[201~", {key(0x2D78)}},
      {"\x1b[1\r", {key(kKeyEnter)}},
      {"\x1b[<0;5\x1b[A", {key(kKeyUp)}},
      {"\x1b[99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99;99A", {}},
      // A number that is over-long or out of its range voids the whole
      // sequence, never making another key or cell of it.
      {"\x1b[1;99999999999S\x1b[1;2000000001S\x1b[1;100001S\x1b[1;2147483647Sx", {key(0x2D78)}},
      {"\x1b[1;99999S\x1b[1;17S\x1b[1;16S", {key(kKeyAltF4, static_cast<std::uint8_t>(S | C | A))}},
      {"\x1b[000000003~\x1b[3;000005~\x1b[0000000000000000001;5A", {}},
      {"\x1bO99999999D\x1bO17D\x1bO5D", {key(kKeyCtrlLeft, C)}},
      {"\x1b[<0;000050000;2M\x1b[<0;50000;2M\x1b[<0;5;32768M\x1b[<256;5;2M", {}},
      {"\x1b[<0;2;000000000003M\x1b[<0;00005;2M",
       {mouse(4, 1, kMouseLeft, MouseChange::kLeftDown)}},
  };
  return table;
}

TEST(KeyDecoderTest, SequencesBecomeBiosKeysAndMouseEvents) {
  for (const Case& c : cases())
    EXPECT_EQ(describe(decodeAll(c.bytes)), describe(c.events))
        << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoderTest, BytesSplitAnywhereOrOneByOneGiveTheSameEvents) {
  for (const Case& c : cases()) {
    // A three-byte string is tried as 1+2 and 2+1. A string of one byte has no split and is
    // covered only by the check below.
    for (std::size_t split = 1; split < c.bytes.size(); ++split)
      EXPECT_EQ(describe(decodeInPieces(c.bytes, {split, c.bytes.size() - split})),
                describe(c.events))
          << "bytes: " << ::testing::PrintToString(std::string(c.bytes)) << " split at " << split;
    // The parentheses matter: they give as many ones as the string has bytes, while braces would
    // make a vector of two elements.
    EXPECT_EQ(describe(decodeInPieces(c.bytes, std::vector<std::size_t>(c.bytes.size(), 1))),
              describe(c.events))
        << "bytes: " << ::testing::PrintToString(std::string(c.bytes)) << " byte by byte";
  }
}

TEST(KeyDecoderTest, AnIncompleteSequenceWaitsForMoreBytesOrAPause) {
  KeyDecoder decoder;
  InputEvent event;
  // Six bytes: 'x' and the first five of a Ctrl+Left sequence. The 'x' must come out at once,
  // without being held back by what follows it.
  decoder.addBytes("x\x1b[1;5", 6);
  ASSERT_TRUE(decoder.next(event));
  EXPECT_EQ(event.key, 0x2D78);
  EXPECT_FALSE(decoder.next(event));
  EXPECT_TRUE(decoder.pending());
  // No timePassed() comes before this, so the five waiting bytes are still one open sequence and
  // "D" completes it.
  decoder.addBytes("D", 1);
  ASSERT_TRUE(decoder.next(event));
  EXPECT_EQ(describe(event), describe(key(kKeyCtrlLeft, C)));

  // A lone Esc is only a key once time has passed.
  decoder.addBytes("\x1b", 1);
  EXPECT_FALSE(decoder.next(event));
  decoder.timePassed();
  ASSERT_TRUE(decoder.next(event));
  EXPECT_EQ(event.key, kKeyEsc);
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoderTest, APastedTextArrivesWhole) {
  std::string text;
  // 5000 letters exceed the 4096-byte buffer, so no single addBytes() can take them all.
  for (int i = 0; i < 5000; ++i) text += static_cast<char>('a' + i % 26);
  KeyDecoder decoder;
  std::string typed;
  std::size_t offset = 0;
  while (offset < text.size()) {
    offset += decoder.addBytes(text.data() + offset, text.size() - offset);
    // Draining makes the room that the next addBytes() needs; without it the call would take
    // nothing and the loop would never end. The first round takes 4096 bytes and the second the
    // other 904.
    for (const InputEvent& e : drain(decoder)) typed += static_cast<char>(keyCharacter(e.key));
  }
  EXPECT_EQ(typed, text);
}

TEST(KeyDecoderTest, ASequenceThatFillsTheBufferIsDroppedInsteadOfStalling) {
  KeyDecoder decoder;
  std::string sequence = "\x1b[<0;1";  // would wait for the rest
  std::string many(KeyDecoder::kBufferSize, '1');
  decoder.addBytes(sequence.data(), sequence.size());
  // Six bytes are already held, so 4090 of the 4096 digits fit. The buffer is now full of a
  // sequence with no final byte.
  EXPECT_EQ(decoder.addBytes(many.data(), many.size()), KeyDecoder::kBufferSize - sequence.size());
  EXPECT_EQ(decoder.room(), 0u);
  InputEvent event;
  // This call gives no event but does empty the buffer. With no room left, the byte that ends the
  // sequence could never arrive, so waiting on would block all input.
  EXPECT_FALSE(decoder.next(event));
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(decoder.room(), KeyDecoder::kBufferSize);
  // Shows that the dropped sequence leaves nothing behind: 'q' is read as a plain key, scan code
  // 0x10 with character 0x71.
  decoder.addBytes("q", 1);
  ASSERT_TRUE(decoder.next(event));
  EXPECT_EQ(event.key, 0x1071);
}

TEST(KeysTest, UsScanCodesOfBothCases) {
  // A scan code names the key, not the character, so both cases of a letter share one; Shift is
  // reported separately.
  EXPECT_EQ(usScanCode('a'), 0x1E);
  EXPECT_EQ(usScanCode('A'), 0x1E);
  EXPECT_EQ(usScanCode('-'), 0x0C);
  EXPECT_EQ(usScanCode('\t'), 0);
  // Alt keys like this one carry no character: the scan code 0x21 moves to the high byte and the
  // low byte stays 0.
  EXPECT_EQ(altKey(usScanCode('f')), 0x2100);
}

}  // namespace
}  // namespace zt
