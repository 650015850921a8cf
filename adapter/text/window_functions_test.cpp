/*
 * Calls the window interface as an application would and checks its effect in three places: the
 * fields of the TextWindow behind a handle, the cells drawn on the text screen, and the lines that
 * calls write to sink_. Tests begin with frameWindow and mostly hang documents from it with
 * documentWindow; windowOf leads from a handle to its TextWindow. Positions and sizes are passed
 * in units, eight to a cell, while the expected fields are in cells. Tests that read cells back or
 * count messages call pump first, so that events posted by earlier calls are dealt with before the
 * step under test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "adapter/text/adapter_test_fixture.h"
#include "adapter/text/adapter_window.h"
#include "textwin/scheme/colour_scheme.h"
#include "textwin/windows/window_drawing.h"
#include "textwin/windows/window_focus.h"

namespace zt::testing {
namespace {

using WindowFunctionsTest = AdapterTest;

struct CreateCase {
  // One window to create: the size asked for in units and the size expected in cells. The columns
  // and rows of a document are those left after its shadow has been taken off.
  const char* name;
  bool document;
  bool shadows;
  int width;
  int height;
  int columns;
  int rows;
};

TEST_F(WindowFunctionsTest, CreateWindowCountsEightUnitsACell) {
  const CreateCase cases[] = {
      {"frame 640 x 200", false, false, 640, 200, 80, 25},
      {"frame 644 x 204", false, false, 644, 204, 80, 25},
      {"frame default size", false, false, CW_USEDEFAULT, 0, 80, 25},
      {"document 320 wide, shadows on", true, true, 320, 80, 39, 9},
      {"document 320 wide, shadows off", true, false, 320, 80, 40, 10},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the window is created, because the scheme's shadows decide both the size and the
    // style that creation gives a document.
    scheme_.setShadows(c.shadows);
    HWND frame = frameWindow();
    HWND window = c.document ? documentWindow(frame, c.width, c.height) : frame;
    // The default-size case checks the fixture's own frame. A frame case with a size of its own
    // replaces that frame with one made to measure; a document case keeps it as the parent.
    if (!c.document && c.width != CW_USEDEFAULT) {
      DestroyWindow(frame);
      window = CreateWindow("ZtTest", "F", 0, 0, 0, c.width, c.height, nullptr, nullptr, nullptr,
                            nullptr);
    }
    TextWindow* w = windowOf(window);
    EXPECT_EQ(w->width, c.columns);
    EXPECT_EQ(w->height, c.rows);
    EXPECT_EQ(w->windowClass, c.document ? CLASS_DOCUMENT : CLASS_FRAME);
    // Border, min/max, title, visible, sizable, movable; the shadow only
    // when the scheme casts shadows.
    EXPECT_EQ((w->style & 0x4546) == 0x4546, c.document);
    EXPECT_EQ((w->style & TS_SHADOW) != 0, c.document && c.shadows);
    // Closing a frame closes its documents too, so a document case destroys only the frame. In a
    // frame case window is the handle to use, since frame may already have been destroyed above.
    DestroyWindow(c.document ? frame : window);
  }
}

// Right and bottom lie just past the last client cell: 38 columns inside
// the borders, 18 rows below the title and above the bottom border.
TEST_F(WindowFunctionsTest, ClientRectOfABorderedTitledDocument) {
  HWND frame = frameWindow();
  // 40 x 20 cells with shadows off.
  HWND document = documentWindow(frame, 40 * 8, 20 * 8);
  ASSERT_EQ(windowOf(document)->width, 40);
  ASSERT_EQ(windowOf(document)->height, 20);
  // Filled with nines so that the zeros expected in left and top must have been written by the
  // call.
  RECT rect{9, 9, 9, 9};
  GetClientRect(document, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  // 40 columns less the two side borders are 38, or 304 units; 20 rows less the title and the
  // bottom border are 18, or 144 units.
  EXPECT_EQ(rect.right, 38 * 8);
  EXPECT_EQ(rect.bottom, 18 * 8);
}

TEST_F(WindowFunctionsTest, SetWindowPosPutsYZeroBelowTheFrameRows) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  // x 16 is column 2, but y 0 lands on row 2: two rows are added to the vertical position and none
  // to the horizontal one. The size is plain division, 240 / 8 = 30 and 96 / 8 = 12.
  SetWindowPos(document, nullptr, 16, 0, 240, 96, SWP_NOZORDER);
  TextWindow* w = windowOf(document);
  EXPECT_EQ(w->left, 2);
  EXPECT_EQ(w->top, 2);
  EXPECT_EQ(w->width, 30);
  EXPECT_EQ(w->height, 12);
  EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(WindowFunctionsTest, ScrollThumbAtZeroAndHundredPercent) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 40 * 8, 20 * 8);
  TextWindow* w = windowOf(document);
  pump();
  // Track rows 2 .. height - 3 in the right border; columns 2 .. width - 3
  // in the bottom one.
  int column = w->right;
  // In a window 20 rows high bottom is top + 19, so the thumb's rows run from top + 2 to top + 17,
  // which is 16 cells. The horizontal ends below follow the same pattern from left + 2 to right -
  // 2.
  int firstRow = w->top + 2;
  int lastRow = w->bottom - 2;
  SetScrollPos(document, SB_VERT, 0, 1);
  EXPECT_EQ(cellCharacter(screen_.cell(column, firstRow)), kCharThumb);
  // At 100 percent the thumb must reach the last track cell and its old cell must turn back into
  // track; checking both ends catches a thumb that is drawn twice.
  SetScrollPos(document, SB_VERT, 100, 1);
  EXPECT_EQ(cellCharacter(screen_.cell(column, lastRow)), kCharThumb);
  EXPECT_EQ(cellCharacter(screen_.cell(column, firstRow)), kCharTrack);
  SetScrollPos(document, SB_HORZ, 100, 1);
  EXPECT_EQ(cellCharacter(screen_.cell(w->right - 2, w->bottom)), kCharThumb);
  SetScrollPos(document, SB_HORZ, 0, 1);
  EXPECT_EQ(cellCharacter(screen_.cell(w->left + 2, w->bottom)), kCharThumb);
  EXPECT_EQ(cellCharacter(screen_.cell(w->right - 2, w->bottom)), kCharTrack);
}

// Any show command but SW_SHOW is meant to be reported and to change nothing. The test takes
// SW_SHOWNORMAL as the example, then checks that SW_SHOW is silent and brings one paint.
TEST_F(WindowFunctionsTest, ShowWindowReportsAllButShow) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  pump();
  // The whole 80 x 25 screen is kept as text, so a change anywhere would show in the second dump,
  // not just one inside the document.
  std::string before = dump(0, 0, 79, 24);
  EXPECT_EQ(ShowWindow(document, SW_SHOWNORMAL), 0);
  EXPECT_EQ(sink_.lines, std::vector<std::string>{"ShowWindow not rewritten.\n"});
  pump();
  EXPECT_EQ(dump(0, 0, 79, 24), before);
  sink_.lines.clear();
  // Paints from creating the windows are still in the list; without this the count of one below
  // would include them.
  seenMessages().clear();
  ShowWindow(document, SW_SHOW);
  pump();
  EXPECT_TRUE(sink_.lines.empty());
  EXPECT_EQ(messages(WM_PAINT).size(), 1u);
}

// A resize or new colours redraw the whole screen; each window of the
// application is asked to paint its client again.
TEST_F(WindowFunctionsTest, ARedrawOfTheWholeScreenPaintsTheApplicationsWindows) {
  HWND frame = frameWindow();
  documentWindow(frame, 200, 80);
  pump();
  seenMessages().clear();
  RedrawAll();
  pump();
  // One paint for the frame and one for its single document.
  EXPECT_EQ(messages(WM_PAINT).size(), 2u);
}

// Each case pairs a call with the one line it should report, or with null when the call is
// supported in full. The lambdas capture nothing, so they convert to plain function pointers, and
// they check the returned value themselves where it matters. A new partly supported call needs
// only another row.
TEST_F(WindowFunctionsTest, PartlySupportedCallsReportOnlyWhatTheyLack) {
  HWND frame = frameWindow();
  struct Case {
    const char* name;
    void (*call)(HWND);
    // The report includes its newline, since it is compared as a whole string.
    const char* line;  // null: none
  };
  const Case cases[] = {
      {"GetSystemMetrics(SM_CYMIN)", [](HWND) { EXPECT_EQ(GetSystemMetrics(SM_CYMIN), 16); },
       nullptr},
      {"GetSystemMetrics(SM_CXFRAME)", [](HWND) { EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 0); },
       "GetSystemMetrics not rewritten.\n"},
      {"GetSysColor(COLOR_HIGHLIGHTTEXT)",
       [](HWND) { EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(0, 0, 0)); }, nullptr},
      {"GetSysColor(COLOR_WINDOW)", [](HWND) { EXPECT_EQ(GetSysColor(5), 0u); },
       "GetSysColor not rewritten.\n"},
      {"GetClassLongPtr(GCLP_HBRBACKGROUND)",
       [](HWND w) { EXPECT_NE(GetClassLongPtr(w, GCLP_HBRBACKGROUND), 0u); }, nullptr},
      {"GetClassLongPtr(GCL_STYLE)", [](HWND w) { EXPECT_EQ(GetClassLongPtr(w, -26), 0u); },
       "GetClassLongPtr not rewritten.\n"},
      {"SetClassLongPtr(GCL_STYLE)", [](HWND w) { EXPECT_EQ(SetClassLongPtr(w, -26, 4), 0u); },
       "SetClassLongPtr not rewritten.\n"},
      {"GetWindow(GW_OWNER)", [](HWND w) { EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr); },
       "GetWindow not rewritten.\n"},
      {"GetNextWindow(GW_HWNDPREV)",
       [](HWND w) { EXPECT_EQ(GetNextWindow(w, GW_HWNDPREV), nullptr); },
       "GetNextWindow not rewritten.\n"},
      {"PostMessage", [](HWND w) { EXPECT_EQ(PostMessage(w, WM_COMMAND, 0, 0), 0); },
       "PostMessage not rewritten.\n"},
      {"CreateFontIndirect",
       [](HWND) {
         LOGFONT font{};
         EXPECT_EQ(CreateFontIndirect(&font), nullptr);
       },
       "CreateFontIndirect not rewritten.\n"},
      {"FillRect",
       [](HWND w) {
         RECT r{0, 0, 8, 8};
         FillRect(GetDC(w), &r, nullptr);
       },
       "FillRect not rewritten.\n"},
      {"ArrangeIconicWindows", [](HWND w) { ArrangeIconicWindows(w); },
       "ArrangeIconicWindows not rewritten.\n"},
      {"GetWindowRect",
       [](HWND w) {
         RECT r{};
         GetWindowRect(w, &r);
       },
       "GetWindowRect not rewritten.\n"},
      {"ScreenToClient",
       [](HWND w) {
         POINT p{};
         ScreenToClient(w, &p);
       },
       "ScreenToClient not rewritten.\n"},
      {"IsZoomed", [](HWND w) { EXPECT_EQ(IsZoomed(w), 0); }, "IsZoomed not rewritten.\n"},
      {"FlashWindow", [](HWND w) { FlashWindow(w, 1); }, "FlashWindow not rewritten.\n"},
      {"BringWindowToTop", [](HWND w) { BringWindowToTop(w); },
       "BringWindowToTop not rewritten.\n"},
      {"LoadIcon", [](HWND) { EXPECT_EQ(LoadIcon(nullptr, "ZTW"), nullptr); },
       "LoadIcon not rewritten.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so the comparison below sees this call's lines alone. Comparing the
    // full list also fails on a second, unexpected line.
    sink_.lines.clear();
    c.call(frame);
    std::vector<std::string> expected;
    // The null has to be tested first: a std::string cannot be built from a null pointer.
    if (c.line) expected.emplace_back(c.line);
    EXPECT_EQ(sink_.lines, expected);
  }
}

// A brush is a handle like any other, wider than 16 bits: the class keeps
// it whole and gives it back whole, and its colour becomes the background
// of the frame and of the documents.
TEST_F(WindowFunctionsTest, TheClassBackgroundBrushComesBackWhole) {
  EXPECT_EQ(scheme_.colour(CLASS_FRAME, kSlotNormalBg), 1);
  HWND frame = frameWindow();
  // A brush made from the same colour has the same handle as the one the class was registered
  // with, which lets it stand for the class's brush in the comparisons below.
  HBRUSH registered = CreateSolidBrush(textColourRgb(1));
  HBRUSH magenta = CreateSolidBrush(textColourRgb(5));
  // The rest of the test means little unless the handle really needs more than 16 bits, so this
  // stops the test rather than merely failing it.
  ASSERT_GT(reinterpret_cast<ULONG_PTR>(magenta), 0xFFFFu);
  EXPECT_EQ(GetClassLongPtr(frame, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(registered));

  // Like its desktop counterpart, the call answers with the value it replaced. The new colour must
  // then show for CLASS_DOCUMENT as well, although the handle passed was the frame's.
  ULONG_PTR before =
      SetClassLongPtr(frame, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(magenta));
  EXPECT_EQ(before, reinterpret_cast<ULONG_PTR>(registered));
  EXPECT_EQ(GetClassLongPtr(frame, GCLP_HBRBACKGROUND), reinterpret_cast<ULONG_PTR>(magenta));
  EXPECT_EQ(scheme_.colour(CLASS_FRAME, kSlotNormalBg), 5);
  EXPECT_EQ(scheme_.colour(CLASS_DOCUMENT, kSlotNormalBg), 5);

  // Its low 16 bits alone are no brush: the class keeps the handle, and
  // the colours stay.
  auto cut = static_cast<ULONG_PTR>(reinterpret_cast<ULONG_PTR>(registered) & 0xFFFF);
  // The cut value comes from the brush of colour 1 while the scheme now holds 5. If the low 16
  // bits were enough to find a brush, the document's background would go back to 1.
  SetClassLongPtr(frame, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(cut));
  EXPECT_EQ(scheme_.colour(CLASS_DOCUMENT, kSlotNormalBg), 5);
  EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(WindowFunctionsTest, WindowTextAndClassNameStayInsideTheBuffer) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  SetWindowText(document, "A long title");
  // Six bytes leave room for five characters and the terminating null, so "A long title" comes
  // back as "A lon".
  char buffer[6];
  GetWindowText(document, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "A lon");
  char name[16];
  GetClassName(document, name, sizeof name);
  EXPECT_STREQ(name, "ZtTest");
  pump();
  GetClassName(GetParent(GetDlgItem(nullptr, 1)), name, sizeof name);
  EXPECT_STREQ(name, "Unknown");
}

TEST_F(WindowFunctionsTest, WindowWalksInCreationOrder) {
  HWND frame = frameWindow();
  HWND first = documentWindow(frame, 200, 80);
  HWND second = documentWindow(frame, 200, 80);
  EXPECT_EQ(GetWindow(frame, GW_CHILD), first);
  EXPECT_EQ(GetNextWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetNextWindow(second, GW_HWNDNEXT), nullptr);
  // Static because the callback must be a plain function pointer: a lambda that captures a local
  // would not convert to one, whereas a static needs no capture. It outlives the test, hence the
  // clear before use.
  static std::vector<HWND> seen;
  seen.clear();
  EnumChildWindows(
      frame,
      [](HWND w, LPARAM value) {
        EXPECT_EQ(value, 7);
        seen.push_back(w);
        // A nonzero answer keeps the enumeration going; zero would end it after the first
        // document.
        return BOOL{1};
      },
      7);
  // Only the frame's children are listed, oldest first, and the frame itself is not among them.
  EXPECT_EQ(seen, (std::vector<HWND>{first, second}));
}

// An application may keep a handle after its window has gone. Each call here must return without
// touching a freed window, and those with a result must answer zero.
TEST_F(WindowFunctionsTest, HandlesOfDestroyedWindowsReachNothing) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  DestroyWindow(document);
  pump();
  SetWindowText(document, "gone");
  // Filled with ones, so that right becoming 0 shows that the rectangle is written even for a
  // handle with no window.
  RECT rect{1, 1, 1, 1};
  GetClientRect(document, &rect);
  EXPECT_EQ(rect.right, 0);
  EXPECT_EQ(SetWindowPos(document, nullptr, 0, 0, 80, 80, 0), 0);
  InvalidateRect(document, nullptr, 1);
  EXPECT_EQ(TextOut(GetDC(document), 0, 0, "x", 1), 0);
  EXPECT_EQ(SendMessage(document, WM_COMMAND, 1, 0), 0);
  EXPECT_EQ(GetWindowLongPtr(document, 0), 0);
}

TEST_F(WindowFunctionsTest, WindowLongBindsAValueToTheWindow) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 200, 80);
  int object = 0;
  SetWindowLongPtr(document, 0, reinterpret_cast<LONG_PTR>(&object));
  EXPECT_EQ(GetWindowLongPtr(document, 0), reinterpret_cast<LONG_PTR>(&object));
  // The value belongs to one window and not to the class: the frame shares the class and still
  // holds nothing.
  EXPECT_EQ(GetWindowLongPtr(frame, 0), 0);
}

// The long needs as many window bytes as a pointer: a class that gave
// fewer cannot keep one.
TEST_F(WindowFunctionsTest, WindowBytesTooFewForTheLongAreRefused) {
  struct Case {
    int windowBytes;
    bool kept;
  };
  // With an 8-byte LONG_PTR, 4 window bytes are only half of what a value takes, so that case is
  // refused just as 0 bytes is. Exactly the size of the type is enough.
  const Case cases[] = {{0, false}, {4, false}, {static_cast<int>(sizeof(LONG_PTR)), true}};
  int object = 0;
  auto value = reinterpret_cast<LONG_PTR>(&object);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowBytes);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = RecordingWindowProcedure;
    windowClass.cbWndExtra = c.windowBytes;
    windowClass.lpszClassName = "ZtTest";
    // Registering the same name again replaces the class's earlier data. It has to come before
    // frameWindow, so that the new frame gets this case's byte count.
    RegisterClass(&windowClass);
    HWND frame = frameWindow();
    // Zero in every case, for two reasons: where the value is kept it is the previous content, and
    // where it is refused it is the failure answer. The two calls below tell these apart.
    EXPECT_EQ(SetWindowLongPtr(frame, 0, value), 0);
    EXPECT_EQ(GetWindowLongPtr(frame, 0), c.kept ? value : 0);
    EXPECT_EQ(SetWindowLongPtr(frame, 0, 0), c.kept ? value : 0);
    DestroyWindow(frame);
  }
  EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(WindowFunctionsTest, TextOutWritesClientCellsCutAtTheEdge) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 10 * 8, 5 * 8, 0);
  TextWindow* w = windowOf(document);
  pump();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(document, &paint);
  // x 8 and y 8 are client column 1 and row 1. Eight client columns leave seven cells from there,
  // so the text is cut after "g". The count of 0 does not mean no text: the string is taken up to
  // its null.
  TextOut(dc, 8, 8, "abcdefghijk", 0);
  // y 80 is client row 10, while a window of 5 rows has only 3 inside its title and border.
  TextOut(dc, 0, 80, "never", 0);
  EndPaint(document, &paint);
  // Client columns 1..8 of a 10-cell-wide window with a border.
  EXPECT_EQ(dump(w->left + 1, w->top + 2, w->right - 1, w->top + 2), " abcdefg\n");
}

TEST_F(WindowFunctionsTest, TextOutDrawsInTheColoursSetOnTheContext) {
  HWND frame = frameWindow();
  HWND first = documentWindow(frame, 10 * 8, 5 * 8, 0);
  HWND second = documentWindow(frame, 10 * 8, 5 * 8, 0);
  // Moves the second window 64 units, or 8 rows, down, so that its cells can be read apart from
  // those of the first.
  SetWindowPos(second, nullptr, 0, 8 * 8, 10 * 8, 5 * 8, SWP_NOZORDER);
  pump();
  HDC dc = GetDC(first);
  // Each answer is the colour replaced, as the text screen shows it; a
  // colour off its 16 is drawn in the nearest.
  EXPECT_EQ(SetTextColor(dc, RGB(255, 255, 85)), RGB(255, 255, 255));
  // The default background is blue, and 200, 0, 0 is drawn as red, the nearest of the 16 colours.
  EXPECT_EQ(SetBkColor(dc, RGB(200, 0, 0)), RGB(0, 0, 170));
  EXPECT_EQ(SetTextColor(dc, RGB(250, 240, 100)), RGB(255, 255, 85));
  // A title drawn in between leaves its own colours behind on the screen.
  SetWindowText(first, "moved on");
  TextOut(dc, 0, 0, "ab", 2);
  // A context whose colours were never set draws in the class's own.
  TextOut(GetDC(second), 0, 0, "cd", 2);
  TextWindow* a = windowOf(first);
  TextWindow* b = windowOf(second);
  // In a dump with colours the first digit is the text colour and the second the background. e4 is
  // yellow on red, as set on the context; f1 is the class's white on blue, found again in the cell
  // after the text and throughout the second window.
  EXPECT_EQ(dump(a->left + 1, a->top + 1, a->left + 3, a->top + 1, true), "{e4}ab{f1} \n");
  EXPECT_EQ(dump(b->left + 1, b->top + 1, b->left + 3, b->top + 1, true), "{f1}cd \n");
}

// A view's white on black, then its selection: the selection's cells are
// the view's reversed, as far as the 8 backgrounds go.
TEST_F(WindowFunctionsTest, TheSelectionColoursReverseAViewsWhiteOnBlack) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 10 * 8, 5 * 8, 0);
  pump();
  HDC dc = GetDC(document);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkColor(dc, RGB(0, 0, 0));
  TextOut(dc, 0, 0, "ab", 2);
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  // x 16 is column 2, directly after "ab", so one dump shows both pairs of colours side by side.
  TextOut(dc, 16, 0, "cd", 2);
  TextWindow* w = windowOf(document);
  // The exact reverse of white on black would need background 15, but backgrounds stop at 7, so
  // the selection is black on light grey, 07.
  EXPECT_EQ(dump(w->left + 1, w->top + 1, w->left + 4, w->top + 1, true), "{f0}ab{07}cd\n");
}

TEST_F(WindowFunctionsTest, TextOutTakesUtf8OnAContextThatSelectsIt) {
  HWND frame = frameWindow();
  HWND document = documentWindow(frame, 10 * 8, 5 * 8, 0);
  TextWindow* w = windowOf(document);
  pump();
  HDC dc = GetDC(document);
  // A refusal answers 0 and changes nothing, which the next line confirms by getting CP_OEMCP back
  // as the code page replaced. The same holds for 1252 further down.
  EXPECT_EQ(SetTextCodePage(dc, 437), 0u);  // refused
  EXPECT_EQ(SetTextCodePage(dc, CP_UTF8), CP_OEMCP);
  // Cut in cells: eight of them hold four wide characters of 12 bytes.
  TextOut(dc, 0, 0, "Caf\xC3\xA9 e\xCC\x81\x1B\xE9", -1);
  // Six characters of two cells each would take 12 cells; the eight columns of the client area
  // keep the first four.
  TextOut(dc, 0, 8, "中文中文中文", -1);
  EXPECT_EQ(SetTextCodePage(dc, 1252), 0u);
  EXPECT_EQ(SetTextCodePage(dc, CP_OEMCP), CP_UTF8);
  // Back in the OEM code page, 0x82 is é, and the bytes C3 A9, which made one é under UTF-8, are
  // drawn as two characters.
  TextOut(dc, 0, 16, "Caf\x82 \xC3\xA9", -1);
  EXPECT_EQ(SetTextCodePage(GetDC(nullptr), CP_UTF8), 0u);
  // The first row fills its eight cells exactly, because the accent that follows the e shares its
  // cell. The escape byte is drawn as its code page 437 arrow, and the stray byte E9, which is not
  // valid UTF-8, as that code page's theta.
  EXPECT_EQ(dump(w->left + 1, w->top + 1, w->right - 1, w->top + 3),
            "Café e\xCC\x81←Θ\n"
            "中文中文\n"
            "Café ├⌐ \n");
}

TEST_F(WindowFunctionsTest, TextMetricsAreOneCell) {
  TEXTMETRIC metrics;
  // A pattern other than zero, so that the zeros expected in two of the fields must have been
  // written by the call.
  std::memset(&metrics, 0x55, sizeof metrics);
  GetTextMetrics(nullptr, &metrics);
  EXPECT_EQ(metrics.tmHeight, 8);
  EXPECT_EQ(metrics.tmAveCharWidth, 8);
  EXPECT_EQ(metrics.tmExternalLeading, 0);
  EXPECT_EQ(metrics.tmMaxCharWidth, 0);
  // The low word is the horizontal base and the high word the vertical. A dialog unit is a quarter
  // of the first and an eighth of the second, so here it equals one unit each way.
  EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(4, 8));
  RECT update{1, 2, 3, 4};
  EXPECT_EQ(GetUpdateRect(nullptr, &update, 0), 0);
  EXPECT_EQ(update.bottom, 0);
}

}  // namespace
}  // namespace zt::testing
