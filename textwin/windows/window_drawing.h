// Drawing of the base procedure: the client fill, the frame (border, title
// row with system box and min/max buttons, scroll bars, shadow) and text
// in the client area.  Drawing is immediate; rectangles handed in are
// window-relative (column 0 is the window's left edge, row 0 its top).
#pragma once

#include <cstdint>

#include "textwin/windows/text_window.h"

namespace zt {

// Code-page-437 characters of the frames and controls.
inline constexpr std::uint8_t kCharDesktop = 176;  // light shade
inline constexpr std::uint8_t kCharTrack = 176;
inline constexpr std::uint8_t kCharThumb = 178;
inline constexpr std::uint8_t kCharSystemBox = 240;
inline constexpr std::uint8_t kCharMinimize = 25;
inline constexpr std::uint8_t kCharMaximize = 24;
inline constexpr std::uint8_t kCharRestore = 18;
inline constexpr std::uint8_t kCharArrowUp = 30;
inline constexpr std::uint8_t kCharArrowDown = 31;
inline constexpr std::uint8_t kCharArrowLeft = 17;
inline constexpr std::uint8_t kCharArrowRight = 16;
// Colours of a shadow: dark grey on black over the characters beneath.
inline constexpr int kShadowForeground = 8;
inline constexpr int kShadowBackground = 0;

// Fills client rows with one character in the class's normal colours; the
// rectangle (null: the whole window) has its left edge 0 moved to the
// border and its right edge limited to the window.
void FillClient(const TextWindow* window, const TextRect* rect, std::uint8_t character);
// The frame within the rectangle (null: the whole window and its shadow).
void DrawWindowFrame(const TextWindow* window, const TextRect* rect);

// Text at a client cell in the current draw colours, cut at the client's
// right edge; nothing when the cell is outside the client area.
void ClientTextOut(const TextWindow* window, const char* text, int column, int row);
// The same for UTF-8 text, cut at the right edge in cells (window_output.h).
void ClientUtf8TextOut(const TextWindow* window, const char* text, int column, int row);
void ClientPutChar(const TextWindow* window, std::uint8_t character, int column, int row);

// Every cell blank, light grey on black.
void ClearScreen();

// The shared buffer rows are composed in: at least `length` + 1 bytes,
// never fewer than 300.
char* LineBuffer(int length);

}  // namespace zt
