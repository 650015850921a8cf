#include "shell/font_list_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zt {
namespace {

struct FakeFont {
  const char* face;
  std::int16_t height;
};

// What a windowing layer reports: with no face, one font of each family;
// with a face, each of its sizes.
const FakeFont kInstalled[] = {
    {"Courier", 10}, {"Courier", 12}, {"System", 8}, {"A face name that fills the whole field", 9}};

std::vector<std::string>& enumerations() {
  static std::vector<std::string> calls;
  return calls;
}

LOGFONT logicalFont(const FakeFont& font) {
  LOGFONT record{};
  record.lfHeight = font.height;
  // Up to the whole field, without a terminator when the name fills it.
  std::memcpy(record.lfFaceName, font.face,
              std::min<std::size_t>(std::strlen(font.face), LF_FACESIZE));
  return record;
}

int fakeEnumFonts(HDC, LPCSTR faceName, FONTENUMPROC callback, LPARAM data) {
  enumerations().push_back(faceName ? faceName : "(families)");
  const char* lastFace = "";
  for (const FakeFont& font : kInstalled) {
    LOGFONT record = logicalFont(font);
    if (faceName ? std::strncmp(font.face, faceName, LF_FACESIZE - 1) != 0
                 : std::strcmp(font.face, lastFace) == 0)
      continue;
    lastFace = font.face;
    if (!callback(&record, nullptr, 0, data)) break;
  }
  return 1;
}

int appendFont(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
  auto* list = reinterpret_cast<std::vector<std::string>*>(data);
  list->push_back(std::string(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE)) + "/" +
                  std::to_string(font->lfHeight));
  return 1;
}

TEST(FontListBuilderTest, ListsEverySizeOfEveryFaceFaceByFace) {
  enumerations().clear();
  std::vector<std::string> list;
  buildFontList(nullptr, fakeEnumFonts, appendFont, reinterpret_cast<LPARAM>(&list));
  const std::string longFace = "A face name that fills the whole field";
  EXPECT_EQ(list, (std::vector<std::string>{"Courier/10", "Courier/12", "System/8",
                                            longFace.substr(0, LF_FACESIZE) + "/9"}));
  // A face name that fills the field is asked for cut to the field.
  EXPECT_EQ(enumerations(), (std::vector<std::string>{"(families)", "Courier", "System",
                                                      longFace.substr(0, LF_FACESIZE - 1)}));
}

int noFonts(HDC, LPCSTR, FONTENUMPROC, LPARAM) { return 0; }

TEST(FontListBuilderTest, NoFacesListNothing) {
  std::vector<std::string> list;
  buildFontList(nullptr, noFonts, appendFont, reinterpret_cast<LPARAM>(&list));
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zt
