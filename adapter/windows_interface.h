// The windowing interface the application is written against: the subset of
// the Windows 3.x interface it calls, with the published names and values.
// `ztd` links the text-mode adapter behind it, `ztw` the desktop layer; no
// type of either implementation appears here.  Handles are pointers to
// incomplete types, so each implementation gives them its own meaning and
// the compiler keeps the kinds apart.
//
// Parameters that can carry a pointer (lParam, menu ids that name a
// sub-menu, window longs) are pointer wide; everything else keeps its 16-
// or 32-bit width.
//
// The application's exported procedures carry the names WNDPROC and
// STD_DLG_PROC; the procedure types below share the first name, so the
// application defines its procedures inside its own namespace.
//
// ---- What both implementations hold to ----
//
// Units.  Coordinates and sizes are logical units: pixels on the desktop,
// 8 a character cell in the text build, whose text metrics are 8 by 8 and
// whose dialog base units are 4 and 8.  A child window's position is in
// its parent's client coordinates; a dialog template's are dialog units
// (a quarter of the base width, an eighth of the base height).
//
// Rectangles.  Left and top are the first unit inside, right and bottom
// the first unit past, so a rectangle is right - left wide: GetClientRect
// gives (0, 0, width, height), and SetWindowPos and CreateWindow take a
// width and a height.  The text build turns a size into the whole cells it
// holds and a rectangle to paint or scroll into every cell it touches.
//
// Text.  The bytes of TextOut are drawn in code page 437 in both programs,
// so a file looks the same in each; the application passes text ended by
// a zero, with length -1.  WM_CHAR carries its character in the same code
// page.  The encoding of TextOut is a setting of the device context, code
// page 437 (CP_OEMCP) until SetTextCodePage selects CP_UTF8: from then on
// its bytes are UTF-8, laid out in cells as support/utf8_row.h lays out a
// row (a character in one cell, an East Asian wide character in two, a
// combining mark on the character before it), and a byte that starts no
// valid sequence, a tab or a control character drawn as its code-page-437
// glyph, so no byte is hidden.  The text build keeps the setting on the
// window's context, as its colours, and a desktop may hand out a fresh
// context: the application selects the code page before the TextOut calls
// it means, and selects CP_OEMCP again when it is done.
//
// Selection.  Text drawn with SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT))
// on SetBkColor(GetSysColor(COLOR_HIGHLIGHT)) shows as selected.  The
// desktop answers its palette's highlight and highlighted text.  The text
// build answers light grey (170, 170, 170) and black, which its nearest
// colours make 7 and 0: black on light grey, the reverse of a view's white
// on black; any other index is not rewritten there.
//
// Painting.  The application paints in WM_PAINT, between BeginPaint and
// EndPaint, the part rcPaint names, and reads its sizes anew each time.  A
// desktop paints on the next pass of its loop; the text build paints at
// once: InvalidateRect draws the area and sends WM_PAINT before it returns,
// and GetUpdateRect always answers 0.  Nothing may depend on either.
//
// Messages an implementation sends to the window procedure, and when:
//   WM_CREATE      inside CreateWindow, before it returns; lParam points at
//                  a CREATESTRUCT whose lpCreateParams is CreateWindow's
//                  last argument.
//   WM_SIZE        after a window's client area changed size.  The
//                  application needs none: the text build does not send it.
//   WM_PAINT       when part of the client area is to be drawn (above).
//   WM_KEYDOWN     for each key pressed in the focused window: wParam the
//                  virtual key, lParam a repeat count of 1 and the scan code
//                  in bits 16-23; GetKeyState tells Shift, Ctrl and Alt
//                  while it is handled.  The text build sends it for keys
//                  without Alt, and a key a view leaves goes on to the
//                  frame.
//   WM_CHAR        after WM_KEYDOWN, for a key that types a character.
//   WM_SYSCHAR     for a key with Alt: wParam its letter or digit.
//   WM_COMMAND     a menu item chosen, wParam its id; in a dialog, a
//                  control's id with its notification in lParam's high word.
//   WM_VSCROLL, WM_HSCROLL
//                  a scroll bar's action: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
//                  SB_PAGEDOWN, and SB_THUMBPOSITION with the thumb at 0-100
//                  in lParam's low word (SetScrollPos takes 0-100 too).
//   WM_SETFOCUS    when a window takes the focus.  The text build does not
//                  send it: its window system raises and marks the window
//                  it activates itself.
//   WM_CLOSE       when the user asks to close a window; the application
//                  refuses it while busy.  The text build sends none: a
//                  window closed from its system menu gets WM_DESTROY.
//   WM_DESTROY     as a window is destroyed.  In which order a window and
//                  its children hear it is the implementation's; the text
//                  build tells the frame last, by a handle that no longer
//                  reaches a window.
//   WM_TIMER       for a timer the window set (SetTimer), wParam its id.
//   a message the window chose, for a descriptor it watches
//                  (WatchDescriptor, below), wParam the descriptor.
// A dialog's procedure gets WM_INITDIALOG (lParam the creation parameter)
// once its controls exist, WM_COMMAND from its controls, and WM_DESTROY; the
// text build sends WM_COMMAND with wParam 0x7FFF when the user cancels a
// dialog with Escape or its system menu.  Answers are those of Windows: 0
// from a window procedure for a message handled, and DefWindowProc for the
// rest.
//
// A function an implementation does not carry out answers 0 or null; the
// text build also reports its name followed by " not rewritten.".
#pragma once

#include <cstdint>

// ---- Scalar and handle types ----

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using SHORT = std::int16_t;
using UINT = unsigned int;
using BOOL = int;
using ATOM = WORD;
using COLORREF = DWORD;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using ULONG_PTR = std::uintptr_t;
using LPSTR = char*;
using LPCSTR = const char*;

struct WindowHandle;
struct MenuHandle;
struct DeviceContextHandle;
struct InstanceHandle;
struct GdiObjectHandle;
struct IconHandle;
struct CursorHandle;
struct GlobalBlockHandle;

using HWND = WindowHandle*;
using HMENU = MenuHandle*;
using HDC = DeviceContextHandle*;
using HINSTANCE = InstanceHandle*;
using HGDIOBJ = GdiObjectHandle*;
using HBRUSH = GdiObjectHandle*;
using HFONT = GdiObjectHandle*;
using HICON = IconHandle*;
using HCURSOR = CursorHandle*;
using HGLOBAL = GlobalBlockHandle*;

constexpr WORD LOWORD(std::uintptr_t value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) |
         (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xFF); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }

// ---- Procedure types ----

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM value);
using TIMERPROC = void (*)(HWND window, UINT message, UINT_PTR id, DWORD time);
using FARPROC = void (*)();

// ---- Records ----

struct POINT {
  int x;
  int y;
};

// Left and top are the first unit inside, right and bottom the first
// unit past: a rectangle is right - left wide and bottom - top high.
struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

struct TEXTMETRIC {
  int tmHeight;
  int tmAscent;
  int tmDescent;
  int tmInternalLeading;
  int tmExternalLeading;
  int tmAveCharWidth;
  int tmMaxCharWidth;
  int tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int tmOverhang;
  int tmDigitizedAspectX;
  int tmDigitizedAspectY;
};

inline constexpr int LF_FACESIZE = 32;

// The 50-byte logical font record the font list copies whole.
struct LOGFONT {
  std::int16_t lfHeight;
  std::int16_t lfWidth;
  std::int16_t lfEscapement;
  std::int16_t lfOrientation;
  std::int16_t lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONT) == 50);

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// lParam of WM_CREATE points at one of these.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

using FONTENUMPROC = int (*)(const LOGFONT* font, const TEXTMETRIC* metrics, int fontType,
                             LPARAM data);

// ---- Window messages ----

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_MOVE = 0x0003;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ERASEBKGND = 0x0014;
// An extension of the text build, which no desktop sends: a dialog control
// asks how to colour an item; wParam is its id, lParam its window; a
// nonzero answer says the draw colours are set.
inline constexpr UINT WM_DRAWDIALOGITEM = 0x003E;
inline constexpr UINT WM_KEYFIRST = 0x0100;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;
inline constexpr UINT WM_SYSCHAR = 0x0106;
inline constexpr UINT WM_KEYLAST = 0x0108;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_USER = 0x0400;

// wParam of WM_SIZE.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;
inline constexpr WPARAM SIZE_MAXIMIZED = 2;

// Virtual keys, the wParam of WM_KEYDOWN and WM_SYSKEYDOWN.  Letters and
// digits are their upper-case characters.
inline constexpr WPARAM VK_BACK = 0x08;
inline constexpr WPARAM VK_TAB = 0x09;
inline constexpr WPARAM VK_RETURN = 0x0D;
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_CONTROL = 0x11;
inline constexpr WPARAM VK_MENU = 0x12;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_SPACE = 0x20;
inline constexpr WPARAM VK_PRIOR = 0x21;
inline constexpr WPARAM VK_NEXT = 0x22;
inline constexpr WPARAM VK_END = 0x23;
inline constexpr WPARAM VK_HOME = 0x24;
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_INSERT = 0x2D;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_F1 = 0x70;  // F1-F12: VK_F1 + (n - 1)

// ---- Control messages and notifications ----

// Button messages.
inline constexpr UINT BM_GETCHECK = WM_USER + 0;
inline constexpr UINT BM_SETCHECK = WM_USER + 1;

// List-box messages.  Numbers are per class: LB_ADDSTRING to a list box
// and BM_SETCHECK to a button are both WM_USER + 1.
inline constexpr UINT LB_ADDSTRING = WM_USER + 1;
inline constexpr UINT LB_INSERTSTRING = WM_USER + 2;
inline constexpr UINT LB_DELETESTRING = WM_USER + 3;
inline constexpr UINT LB_GETCURSEL = WM_USER + 9;
inline constexpr UINT LB_GETTEXT = WM_USER + 10;
inline constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
inline constexpr UINT LB_GETCOUNT = WM_USER + 12;
inline constexpr UINT LB_SETTOPINDEX = WM_USER + 24;
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;

// Edit messages.
inline constexpr UINT EM_GETSEL = WM_USER + 0;
inline constexpr UINT EM_REPLACESEL = WM_USER + 18;
inline constexpr UINT EM_LIMITTEXT = WM_USER + 21;

// Progress bars: a child window of PROGRESS_CLASS, laid over its dialog's
// client area, shows a position from 0 to 100 with "0%" and "100%" by its
// bar; each implementation draws the bar of its own build.  PBM_SETPOS
// redraws it at once and answers the position before; a position outside
// 0-100 is brought to the nearer end.
inline constexpr char PROGRESS_CLASS[] = "msctls_progress32";
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

// Notification codes, the high word of WM_COMMAND's lParam.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// ---- Styles ----

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

// Dialog styles (template header).
inline constexpr DWORD DS_ABSALIGN = 0x01;
inline constexpr DWORD DS_SYSMODAL = 0x02;
inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;

// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x00;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
inline constexpr DWORD BS_CHECKBOX = 0x02;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x03;
inline constexpr DWORD BS_RADIOBUTTON = 0x04;
inline constexpr DWORD BS_3STATE = 0x05;
inline constexpr DWORD BS_AUTO3STATE = 0x06;
inline constexpr DWORD BS_GROUPBOX = 0x07;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
inline constexpr DWORD BS_LEFTTEXT = 0x20;

// Static styles.
inline constexpr DWORD SS_LEFT = 0x00;
inline constexpr DWORD SS_CENTER = 0x01;
inline constexpr DWORD SS_RIGHT = 0x02;
inline constexpr DWORD SS_NOPREFIX = 0x80;

// Edit styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;

// List-box styles.
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;

// ---- Message boxes ----

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_RETRYCANCEL = 0x0005;
inline constexpr UINT MB_ICONHAND = 0x0010;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONASTERISK = 0x0040;
inline constexpr UINT MB_APPLMODAL = 0x0000;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr UINT MB_TASKMODAL = 0x2000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// ---- Window placement, queries and scroll bars ----

// 0x8000 as a 16-bit int.
inline constexpr int CW_USEDEFAULT = -32768;

// Scroll codes, the wParam of WM_HSCROLL and WM_VSCROLL.
inline constexpr WPARAM SB_LINEUP = 0;
inline constexpr WPARAM SB_LINELEFT = 0;
inline constexpr WPARAM SB_LINEDOWN = 1;
inline constexpr WPARAM SB_LINERIGHT = 1;
inline constexpr WPARAM SB_PAGEUP = 2;
inline constexpr WPARAM SB_PAGELEFT = 2;
inline constexpr WPARAM SB_PAGEDOWN = 3;
inline constexpr WPARAM SB_PAGERIGHT = 3;
inline constexpr WPARAM SB_THUMBPOSITION = 4;
inline constexpr WPARAM SB_THUMBTRACK = 5;
inline constexpr WPARAM SB_TOP = 6;
inline constexpr WPARAM SB_LEFT = 6;
inline constexpr WPARAM SB_BOTTOM = 7;
inline constexpr WPARAM SB_RIGHT = 7;
inline constexpr WPARAM SB_ENDSCROLL = 8;

// Scroll bars.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// Class longs, pointer wide, so that a handle kept in one comes back whole.
inline constexpr int GCLP_HBRBACKGROUND = -10;

// Window longs; index 0 is the first of the class's window bytes.  The
// class's cbWndExtra counts those bytes: a long that does not fit in them
// is refused (nothing is stored, and 0 is answered).
inline constexpr int GWL_WNDPROC = -4;
inline constexpr int GWL_ID = -12;
inline constexpr int GWL_STYLE = -16;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;

// ---- Menus ----

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_MENUBARBREAK = 0x0020;
inline constexpr UINT MF_MENUBREAK = 0x0040;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// ---- Directory lists ----

inline constexpr UINT DDL_READWRITE = 0x0000;
inline constexpr UINT DDL_READONLY = 0x0001;
inline constexpr UINT DDL_HIDDEN = 0x0002;
inline constexpr UINT DDL_SYSTEM = 0x0004;
inline constexpr UINT DDL_DIRECTORY = 0x0010;
inline constexpr UINT DDL_ARCHIVE = 0x0020;
inline constexpr UINT DDL_DRIVES = 0x4000;
inline constexpr UINT DDL_EXCLUSIVE = 0x8000;

// ---- Drawing ----

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int OEM_FIXED_FONT = 10;
inline constexpr int ANSI_FIXED_FONT = 11;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int SYSTEM_FIXED_FONT = 16;

// GetSysColor: the background and the text of what is selected.
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;

// ---- Global memory ----

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;

// ---- Functions: windows, classes and messages ----

ATOM RegisterClass(const WNDCLASS* windowClass);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* parameter);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int command);
HWND SetFocus(HWND window);
HWND GetFocus();
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, LPSTR buffer, int size);
int GetClassName(HWND window, LPSTR buffer, int size);
// Answers the value the long held before.
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value);
ULONG_PTR GetClassLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND window, int index);
HWND GetParent(HWND window);
int GetDlgCtrlID(HWND window);
void GetClientRect(HWND window, RECT* rect);
void GetWindowRect(HWND window, RECT* rect);
void ClientToScreen(HWND window, POINT* point);
void ScreenToClient(HWND window, POINT* point);
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL IsIconic(HWND window);
BOOL IsZoomed(HWND window);
BOOL FlashWindow(HWND window, BOOL invert);
BOOL BringWindowToTop(HWND window);
void ArrangeIconicWindows(HWND window);
int GetSystemMetrics(int index);
HWND GetWindow(HWND window, UINT command);
HWND GetNextWindow(HWND window, UINT command);
BOOL EnumChildWindows(HWND window, WNDENUMPROC callback, LPARAM value);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
// Looks, without waiting, for a message of [first, last] (0, 0: any); with
// PM_REMOVE it is taken out of the queue.  The text-mode build offers the
// key messages only, WM_KEYDOWN and (with Alt) WM_SYSKEYDOWN for the
// oldest key waiting, lParam its scan code in bits 16-23 and a repeat
// count of 1; a filter that reaches beyond WM_KEYFIRST..WM_KEYLAST is not
// rewritten there.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* message);
// The state of a key as of the key message being handled: negative while
// it is held down.
SHORT GetKeyState(int virtualKey);
// Replaces the 256 key states GetKeyState answers from (bit 0x80: down).
BOOL SetKeyboardState(const BYTE* state);
LRESULT DispatchMessage(const MSG* message);
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
inline LPCSTR MAKEINTRESOURCE(WORD id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);

// ---- Functions: painting and text ----

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Paints what waits to be painted now and makes it visible.
BOOL UpdateWindow(HWND window);
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length);
// The code pages of TextOut (see Text above).
inline constexpr UINT CP_OEMCP = 1;  // code page 437
inline constexpr UINT CP_UTF8 = 65001;
// Selects the code page of the context's TextOut calls and answers the one
// before; another code page, or a context that reaches no window, is
// refused with 0 and changes nothing.
UINT SetTextCodePage(HDC dc, UINT codePage);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
void ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip);
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontIndirect(const LOGFONT* font);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetSysColor(int index);
int EnumFonts(HDC dc, LPCSTR faceName, FONTENUMPROC callback, LPARAM data);
void MessageBeep(UINT type);
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);

// ---- Functions: dialogs and dialog items ----

// A template is the in-memory dialog template held in a global block; its
// size bounds every read of it.
HWND CreateDialogIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND parent,
                               DLGPROC procedure, LPARAM parameter);
int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND parent,
                           DLGPROC procedure, LPARAM parameter);
void EndDialog(HWND dialog, int result);
LONG GetDialogBaseUnits();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
int DlgDirList(HWND dialog, LPSTR path, int listId, int staticId, UINT attributes);
// The sized form: at most size − 1 characters and a terminating zero.
BOOL DlgDirSelectEx(HWND dialog, LPSTR buffer, int size, int listId);

// ---- Functions: menus ----

HMENU CreateMenu();
HMENU CreatePopupMenu();
// With MF_POPUP the id is the sub-menu's handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR newId, LPCSTR text);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
BOOL DestroyMenu(HMENU menu);
// `check` is MF_CHECKED or MF_UNCHECKED, with MF_BYCOMMAND (`item` an id,
// sought in the sub-menus too) or MF_BYPOSITION; a checked item shows a
// check mark.  Answers the state before, MF_CHECKED or MF_UNCHECKED, or
// (DWORD)-1 for no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL SetMenu(HWND window, HMENU menu);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

// ---- Functions: timers and watched descriptors ----

// Every `elapse` milliseconds the window is sent WM_TIMER with wParam
// `id`: no sooner, and later when the program is busy or the build's clock
// is coarser (the text build's ticks are 1/18.2 s); a message not sent yet
// when the next is due is sent once.  `callback` must be null.  Setting an
// id the window has again starts its interval anew.  Answers `id` (which
// should not be 0), or 0 when no timer could be set.  While no timer is
// set and no descriptor watched, the program waits on its input alone.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback);
// The timer ends; a WM_TIMER of it already waiting may still come.
BOOL KillTimer(HWND window, UINT_PTR id);

// An extension both implementations offer, as desktops notify a window of
// a socket that became readable: once the system's descriptor
// `descriptor` has bytes to read, has reached its end or is in trouble, the
// window is sent `message`, wParam the descriptor and lParam 0, and the
// watch ends; a window that wants the next bytes reads and asks again.  The
// program's wait covers its input and every watched descriptor at once, so
// an idle descriptor costs nothing.  Asking again for the same window and
// descriptor replaces the watch; a `message` of 0 ends it.  A window's
// watches end with it.  Answers 0 when the descriptor cannot be watched
// (negative, or too many watched).
BOOL WatchDescriptor(HWND window, int descriptor, UINT message);

// ---- Functions: memory ----

HGLOBAL GlobalAlloc(UINT flags, DWORD size);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
DWORD GlobalSize(HGLOBAL block);

// Used by the application shell.

// PeekMessage: leave the message in the queue, or take it.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Non-zero when part of the window waits to be painted; the rectangle (may
// be null) receives the bounds of that part.  The text-mode build paints at
// once and so always answers 0 with an empty rectangle.
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
