#include "textwin/input/key_decoder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "textwin/input/keys.h"

namespace zt {
namespace {

// The BIOS codes of one key: alone, with Shift, with Ctrl, with Alt.
struct KeyCodes {
  std::uint16_t plain, shift, ctrl, alt;
};

constexpr KeyCodes kEscKeys{kKeyEsc, kKeyEsc, kKeyEsc, 0x0100};
constexpr KeyCodes kEnterKeys{kKeyEnter, kKeyEnter, 0x1C0A, 0x1C00};
constexpr KeyCodes kTabKeys{kKeyTab, kKeyShiftTab, 0x9400, 0xA500};
constexpr KeyCodes kBackspaceKeys{kKeyBackspace, kKeyBackspace, 0x0E7F, 0x0E00};
constexpr KeyCodes kUpKeys{kKeyUp, kKeyUp, kKeyCtrlUp, 0x9800};
constexpr KeyCodes kDownKeys{kKeyDown, kKeyDown, kKeyCtrlDown, 0xA000};
constexpr KeyCodes kLeftKeys{kKeyLeft, kKeyLeft, kKeyCtrlLeft, 0x9B00};
constexpr KeyCodes kRightKeys{kKeyRight, kKeyRight, kKeyCtrlRight, 0x9D00};
constexpr KeyCodes kHomeKeys{kKeyHome, kKeyHome, kKeyCtrlHome, 0x9700};
constexpr KeyCodes kEndKeys{kKeyEnd, kKeyEnd, kKeyCtrlEnd, 0x9F00};
constexpr KeyCodes kPgUpKeys{kKeyPgUp, kKeyPgUp, kKeyCtrlPgUp, 0x9900};
constexpr KeyCodes kPgDnKeys{kKeyPgDn, kKeyPgDn, kKeyCtrlPgDn, 0xA100};
constexpr KeyCodes kInsertKeys{kKeyInsert, kKeyInsert, 0x9200, 0xA200};
constexpr KeyCodes kDeleteKeys{kKeyDelete, kKeyDelete, 0x9300, 0xA300};

constexpr KeyCodes functionKey(int n) {
  if (n == 11) return {kKeyF11, 0x8700, 0x8900, 0x8B00};
  if (n == 12) return {kKeyF12, 0x8800, 0x8A00, 0x8C00};
  auto code = [n](std::uint16_t f1) { return static_cast<std::uint16_t>(f1 + (n - 1) * 0x100); };
  return {code(kKeyF1), code(kKeyShiftF1), code(kKeyCtrlF1), code(kKeyAltF1)};
}

// Modifier bits as xterm counts them (its parameter is 1 + these).
constexpr std::uint8_t kModShift = 1;
constexpr std::uint8_t kModAlt = 2;
constexpr std::uint8_t kModCtrl = 4;
constexpr std::uint8_t kModMeta = 8;

struct Sequence {
  std::string_view bytes;
  KeyCodes codes;
  std::uint8_t modifiers;  // implied by the sequence itself
};

// Every key sequence the decoder knows.  CSI sequences with parameters are
// looked up without them: "ESC [ 1 ; 5 A" is "ESC [ A" with Ctrl, and
// "ESC [ 3 ; 2 ~" is "ESC [ 3 ~" with Shift.
constexpr Sequence kSequences[] = {
    {"\x1b", kEscKeys, 0},
    {"\r", kEnterKeys, 0},
    {"\n", kEnterKeys, kModCtrl},
    {"\t", kTabKeys, 0},
    {"\x7f", kBackspaceKeys, 0},
    {"\x08", kBackspaceKeys, 0},
    {"\x1b[Z", kTabKeys, kModShift},
    // Cursor keys: normal and application mode, rxvt's shifted and
    // control forms.
    {"\x1b[A", kUpKeys, 0},
    {"\x1b[B", kDownKeys, 0},
    {"\x1b[C", kRightKeys, 0},
    {"\x1b[D", kLeftKeys, 0},
    {"\x1b[H", kHomeKeys, 0},
    {"\x1b[F", kEndKeys, 0},
    {"\x1bOA", kUpKeys, 0},
    {"\x1bOB", kDownKeys, 0},
    {"\x1bOC", kRightKeys, 0},
    {"\x1bOD", kLeftKeys, 0},
    {"\x1bOH", kHomeKeys, 0},
    {"\x1bOF", kEndKeys, 0},
    {"\x1bOM", kEnterKeys, 0},
    {"\x1b[a", kUpKeys, kModShift},
    {"\x1b[b", kDownKeys, kModShift},
    {"\x1b[c", kRightKeys, kModShift},
    {"\x1b[d", kLeftKeys, kModShift},
    {"\x1bOa", kUpKeys, kModCtrl},
    {"\x1bOb", kDownKeys, kModCtrl},
    {"\x1bOc", kRightKeys, kModCtrl},
    {"\x1bOd", kLeftKeys, kModCtrl},
    // Editing keys: VT220 forms, and the Home/End forms of rxvt and the
    // Linux console.
    {"\x1b[1~", kHomeKeys, 0},
    {"\x1b[2~", kInsertKeys, 0},
    {"\x1b[3~", kDeleteKeys, 0},
    {"\x1b[4~", kEndKeys, 0},
    {"\x1b[5~", kPgUpKeys, 0},
    {"\x1b[6~", kPgDnKeys, 0},
    {"\x1b[7~", kHomeKeys, 0},
    {"\x1b[8~", kEndKeys, 0},
    {"\x1b[5^", kPgUpKeys, kModCtrl},
    {"\x1b[6^", kPgDnKeys, kModCtrl},
    {"\x1b[7^", kHomeKeys, kModCtrl},
    {"\x1b[8^", kEndKeys, kModCtrl},
    // Function keys: SS3 and CSI forms of F1-F4, VT220 numbers, the Linux
    // console's F1-F5.
    {"\x1bOP", functionKey(1), 0},
    {"\x1bOQ", functionKey(2), 0},
    {"\x1bOR", functionKey(3), 0},
    {"\x1bOS", functionKey(4), 0},
    {"\x1b[P", functionKey(1), 0},
    {"\x1b[Q", functionKey(2), 0},
    {"\x1b[R", functionKey(3), 0},
    {"\x1b[S", functionKey(4), 0},
    {"\x1b[11~", functionKey(1), 0},
    {"\x1b[12~", functionKey(2), 0},
    {"\x1b[13~", functionKey(3), 0},
    {"\x1b[14~", functionKey(4), 0},
    {"\x1b[15~", functionKey(5), 0},
    {"\x1b[17~", functionKey(6), 0},
    {"\x1b[18~", functionKey(7), 0},
    {"\x1b[19~", functionKey(8), 0},
    {"\x1b[20~", functionKey(9), 0},
    {"\x1b[21~", functionKey(10), 0},
    {"\x1b[23~", functionKey(11), 0},
    {"\x1b[24~", functionKey(12), 0},
    {"\x1b[[A", functionKey(1), 0},
    {"\x1b[[B", functionKey(2), 0},
    {"\x1b[[C", functionKey(3), 0},
    {"\x1b[[D", functionKey(4), 0},
    {"\x1b[[E", functionKey(5), 0},
};

// Characters typed with Shift held on the US layout.
bool isShifted(std::uint8_t c) {
  return (c >= 'A' && c <= 'Z') || std::strchr("~!@#$%^&*()_+{}|:\"<>?", c) != nullptr;
}

const Sequence* findSequence(std::string_view bytes) {
  for (const Sequence& sequence : kSequences)
    if (sequence.bytes == bytes) return &sequence;
  return nullptr;
}

InputEvent keyFrom(const KeyCodes& codes, std::uint8_t modifiers) {
  std::uint8_t shift = 0;
  if (modifiers & kModShift) shift |= kShiftLeft;
  if (modifiers & kModCtrl) shift |= kShiftCtrl;
  if (modifiers & (kModAlt | kModMeta)) shift |= kShiftAlt;
  std::uint16_t code = codes.plain;
  if (shift & kShiftAlt) {
    code = codes.alt;
  } else if (shift & kShiftCtrl) {
    code = codes.ctrl;
  } else if (shift & kShiftLeft) {
    code = codes.shift;
  }
  return InputEvent::keyEvent(code, shift);
}

// A character 32-126, or with Alt held.
InputEvent characterKey(std::uint8_t c, bool alt) {
  std::uint8_t scan = usScanCode(static_cast<char>(c));
  std::uint8_t shift = isShifted(c) ? kShiftLeft : 0;
  if (!alt) return InputEvent::keyEvent(static_cast<std::uint16_t>(scan << 8 | c), shift);
  shift |= kShiftAlt;
  if (c == ' ') return InputEvent::keyEvent(kKeySpace, shift);
  // The digit row has codes of its own with Alt: Alt+1 is 0x7800 ... Alt+=
  // is 0x8300.
  if (scan >= 0x02 && scan <= 0x0D) scan = static_cast<std::uint8_t>(scan + 0x76);
  return InputEvent::keyEvent(altKey(scan), shift);
}

// Ctrl+letter and the other control codes that are not keys of their own.
InputEvent controlKey(std::uint8_t c, bool alt) {
  std::uint8_t flags = alt ? kShiftCtrl | kShiftAlt : kShiftCtrl;
  if (c == 0) return InputEvent::keyEvent(0x0300, flags);  // Ctrl+Space, Ctrl+@
  std::uint8_t scan = usScanCode(static_cast<char>(c | 0x40));
  if (alt) return InputEvent::keyEvent(altKey(scan), flags);
  return InputEvent::keyEvent(static_cast<std::uint16_t>(scan << 8 | c), flags);
}

// What one step of decoding found.
enum class Step {
  kEvent,       // an event, `used` bytes consumed
  kSkip,        // `used` bytes consumed, no event
  kIncomplete,  // more bytes are needed
};

struct Decoded {
  Step step;
  std::size_t used;
  InputEvent event;  // with kEvent
  // Bytes after the `used` ones that come out one by one as characters:
  // the rest of a UTF-8 character with no glyph of its own.
  std::size_t verbatim = 0;
};

constexpr std::size_t kMaxParameters = 24;

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// What readNumber answers besides a value: no digits, or more digits than
// any parameter of a key or mouse report has, which voids the sequence.
constexpr int kAbsent = -1;
constexpr int kOverlong = -2;
constexpr std::size_t kMaxDigits = 5;

// Reads a decimal number at p[*at], stepping over all its digits.
int readNumber(const std::uint8_t* p, std::size_t n, std::size_t* at) {
  int value = 0;
  std::size_t digits = 0;
  while (*at < n && isDigit(p[*at])) {
    if (++digits <= kMaxDigits) value = value * 10 + (p[*at] - '0');
    ++*at;
  }
  if (digits == 0) return kAbsent;
  return digits > kMaxDigits ? kOverlong : value;
}

// A modifier parameter is 1 + the modifier bits, absent or 0 for none;
// false for anything else (over-long, or bits no key has).
bool modifierBits(int parameter, std::uint8_t* bits) {
  if (parameter == kOverlong || parameter > 1 + (kModShift | kModAlt | kModCtrl | kModMeta))
    return false;
  *bits = parameter > 1 ? static_cast<std::uint8_t>(parameter - 1) : 0;
  return true;
}

// The largest button code of an SGR report (every flag and button bit) and
// the largest cell it may name.
constexpr int kMaxMouseCode = 255;
constexpr int kMaxMouseCell = 32767;

class Parser {
 public:
  Parser(const std::uint8_t* bytes, std::size_t length, bool settled, std::uint8_t& buttons,
         KeyDecoder::CharacterMap map)
      : p_(bytes), n_(length), settled_(settled), buttons_(buttons), map_(map) {}

  Decoded decode() {
    std::uint8_t c = p_[0];
    if (c == 0x1b) return escape();
    if (c < 0x80) return ascii(c, false);
    return utf8();
  }

 private:
  static Decoded skip(std::size_t used) { return {Step::kSkip, used, {}}; }
  static Decoded emit(const InputEvent& found, std::size_t used) {
    return {Step::kEvent, used, found};
  }
  Decoded waitOr(Decoded settledAs) const {
    return settled_ ? settledAs : Decoded{Step::kIncomplete, 0, {}};
  }

  // An ASCII byte other than a leading Esc; with `alt` it came after one.
  static Decoded ascii(std::uint8_t c, bool alt) {
    std::size_t used = alt ? 2 : 1;
    if (c >= 0x20 && c < 0x7f) return emit(characterKey(c, alt), used);
    char spelling = static_cast<char>(c);
    if (const Sequence* sequence = findSequence(std::string_view(&spelling, 1)))
      return emit(keyFrom(sequence->codes, sequence->modifiers | (alt ? kModAlt : 0)), used);
    return emit(controlKey(c, alt), used);
  }

  // ESC at p_[0].
  Decoded escape() {
    if (n_ == 1) return waitOr(emit(keyFrom(kEscKeys, 0), 1));
    std::uint8_t c = p_[1];
    if (c == '[') return csi(1, 0);
    if (c == 'O') return ss3(1, 0);
    if (c == 0x1b) {
      // Esc before a sequence: the sequence's key with Alt.  Otherwise two
      // Esc presses.
      if (n_ == 2) return waitOr(emit(keyFrom(kEscKeys, 0), 1));
      if (p_[2] == '[') return csi(2, kModAlt);
      if (p_[2] == 'O') return ss3(2, kModAlt);
      return emit(keyFrom(kEscKeys, 0), 1);
    }
    if (c < 0x80) return ascii(c, true);
    // Esc before a non-ASCII byte: the Esc key; the character follows.
    return emit(keyFrom(kEscKeys, 0), 1);
  }

  // ESC O at p_[lead - 1], p_[lead]; the final byte may follow a modifier
  // digit ("ESC O 5 A").
  Decoded ss3(std::size_t lead, std::uint8_t modifiers) {
    std::size_t at = lead + 1;
    int parameter = readNumber(p_, n_, &at);
    if (at >= n_) {
      if (at == lead + 1) return waitOr(settleIntroducer(lead, 'O'));
      return waitOr(skip(n_));
    }
    std::uint8_t final = p_[at];
    if (final < 0x40 || final > 0x7e) return skip(at);
    std::uint8_t bits = 0;
    if (!modifierBits(parameter, &bits)) return skip(at + 1);
    modifiers |= bits;
    char spelling[3] = {0x1b, 'O', static_cast<char>(final)};
    return lookup(std::string_view(spelling, 3), modifiers, at + 1);
  }

  // ESC [ at p_[lead - 1], p_[lead].
  Decoded csi(std::size_t lead, std::uint8_t modifiers) {
    std::size_t at = lead + 1;
    if (at >= n_) return waitOr(settleIntroducer(lead, '['));
    if (p_[at] == '<') return sgrMouse(at + 1);
    if (p_[at] == '[') {
      if (at + 1 >= n_) return waitOr(skip(n_));
      char spelling[4] = {0x1b, '[', '[', static_cast<char>(p_[at + 1])};
      return lookup(std::string_view(spelling, 4), modifiers, at + 2);
    }
    // Parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, one final
    // byte 0x40-0x7E.
    std::size_t begin = at;
    while (at < n_ && p_[at] >= 0x20 && p_[at] <= 0x3f) ++at;
    if (at >= n_) return waitOr(skip(n_));
    std::uint8_t final = p_[at];
    // A control byte or a non-ASCII byte breaks the sequence off; decoding
    // goes on with that byte.
    if (final < 0x40 || final > 0x7e) return skip(at);
    if (at - begin > kMaxParameters) return skip(at + 1);

    std::size_t cursor = begin;
    int first = readNumber(p_, at, &cursor);
    int second = -1;
    if (cursor < at && p_[cursor] == ';') {
      ++cursor;
      second = readNumber(p_, at, &cursor);
    }
    if (cursor != at) return skip(at + 1);  // a private or unknown form
    std::uint8_t bits = 0;
    if (first == kOverlong || !modifierBits(second, &bits)) return skip(at + 1);
    modifiers |= bits;

    char spelling[8] = {0x1b, '['};
    std::size_t length = 2;
    if ((final == '~' || final == '^') && first >= 0) {
      if (first > 99) return skip(at + 1);
      if (first > 9) spelling[length++] = static_cast<char>('0' + first / 10);
      spelling[length++] = static_cast<char>('0' + first % 10);
    }
    spelling[length++] = static_cast<char>(final);
    return lookup(std::string_view(spelling, length), modifiers, at + 1);
  }

  // Nothing came after ESC [ or ESC O: it was Alt+[ or Alt+O; after
  // ESC ESC [ the first Esc is a key of its own.
  static Decoded settleIntroducer(std::size_t lead, std::uint8_t introducer) {
    if (lead == 1) return emit(characterKey(introducer, true), 2);
    return emit(keyFrom(kEscKeys, 0), 1);
  }

  Decoded lookup(std::string_view spelling, std::uint8_t modifiers, std::size_t used) const {
    const Sequence* sequence = findSequence(spelling);
    if (!sequence) return skip(used);
    return emit(keyFrom(sequence->codes, sequence->modifiers | modifiers), used);
  }

  // ESC [ < button ; column ; row M (press or move) or m (release); the
  // parameters begin at p_[at].
  Decoded sgrMouse(std::size_t at) {
    int values[3];
    for (int i = 0; i < 3; ++i) {
      values[i] = readNumber(p_, n_, &at);
      if (at >= n_) return waitOr(skip(n_));
      std::uint8_t next = p_[at];
      bool expected = i < 2 ? next == ';' : next == 'M' || next == 'm';
      if (!expected || values[i] == kAbsent) return skip(next < 0x20 || next > 0x7e ? at : at + 1);
      if (i < 2) ++at;
    }
    bool press = p_[at] == 'M';
    std::size_t used = at + 1;
    int code = values[0];
    if (code < 0 || code > kMaxMouseCode) return skip(used);
    if (values[1] < 0 || values[1] > kMaxMouseCell) return skip(used);
    if (values[2] < 0 || values[2] > kMaxMouseCell) return skip(used);
    // Cells count from 1; a 0 is taken as the first cell.
    int column = std::max(values[1] - 1, 0);
    int row = std::max(values[2] - 1, 0);
    // Buttons 8 and up (bit 128) mean nothing here.
    if (code & 128) return skip(used);
    // The wheel reports a notch as a press of button 4 (up) or 5 (down);
    // the sideways wheel and the extra buttons that share its bit mean nothing.
    if (code & 64) {
      int wheel = code & 3;
      if ((code & 32) || !press || wheel > 1) return skip(used);
      return emit(InputEvent::wheelEvent(column, row, wheel == 0 ? -1 : 1), used);
    }
    if (code & 32)
      return emit(InputEvent::mouseEvent(column, row, buttons_, MouseChange::kMoved), used);
    int button = code & 3;
    if (button != 0 && button != 2) return skip(used);  // the middle button
    bool left = button == 0;
    std::uint8_t bit = left ? kMouseLeft : kMouseRight;
    buttons_ = static_cast<std::uint8_t>(press ? buttons_ | bit : buttons_ & ~bit);
    MouseChange change = left ? (press ? MouseChange::kLeftDown : MouseChange::kLeftUp)
                              : (press ? MouseChange::kRightDown : MouseChange::kRightUp);
    return emit(InputEvent::mouseEvent(column, row, buttons_, change), used);
  }

  // A UTF-8 character beginning at p_[0].
  Decoded utf8() const {
    std::uint8_t lead = p_[0];
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) return skip(1);
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      if (i >= n_) return waitOr(skip(n_));
      if ((p_[i] & 0xC0) != 0x80) return skip(i);
      value = value << 6 | (p_[i] & 0x3F);
    }
    static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF) return skip(length);
    std::uint8_t code = map_ ? map_(value) : 0;
    if (code >= 0x80) return emit(InputEvent::keyEvent(code), length);
    // No glyph: the character's bytes, each a character of its own.
    Decoded first = emit(InputEvent::keyEvent(lead), 1);
    first.verbatim = length - 1;
    return first;
  }

  const std::uint8_t* p_;
  std::size_t n_;
  bool settled_;
  std::uint8_t& buttons_;
  KeyDecoder::CharacterMap map_;
};

}  // namespace

std::size_t KeyDecoder::addBytes(const char* bytes, std::size_t count) {
  if (start_ > 0) {
    std::memmove(buffer_, buffer_ + start_, length_);
    start_ = 0;
  }
  if (count > room()) count = room();
  if (count == 0) return 0;  // `bytes` may be null then
  std::memcpy(buffer_ + length_, bytes, count);
  length_ += count;
  return count;
}

void KeyDecoder::consume(std::size_t used) {
  start_ += used;
  length_ -= used;
  settledLength_ = settledLength_ > used ? settledLength_ - used : 0;
}

void KeyDecoder::timePassed() { settledLength_ = length_; }

bool KeyDecoder::next(InputEvent& event) {
  if (verbatim_ > 0) {
    event = InputEvent::keyEvent(buffer_[start_]);
    consume(1);
    --verbatim_;
    return true;
  }
  while (length_ > 0) {
    // A full buffer cannot wait for more bytes.
    bool settled = settledLength_ == length_ || length_ == kBufferSize;
    Parser parser(buffer_ + start_, length_, settled, buttons_, map_);
    Decoded decoded = parser.decode();
    if (decoded.step == Step::kIncomplete) return false;
    // Always consume something, so that no byte can stall the decoder.
    std::size_t used = decoded.used > 0 ? decoded.used : 1;
    consume(std::min(used, length_));
    if (decoded.step == Step::kEvent) {
      verbatim_ = decoded.verbatim;
      event = decoded.event;
      return true;
    }
  }
  start_ = 0;
  return false;
}

}  // namespace zt
