/*
 * Builds dialogs from in-memory templates and drives them both through the Windows-style calls and
 * through the Qt widgets beneath, checking that the two sides agree. Most tests share one template
 * of eight controls, and a recording dialog procedure keeps the messages it hears while a test's
 * reaction decides how it answers. A reaction must be set before the dialog is created if it is to
 * see WM_INITDIALOG. Modal tests cannot act after the call that opens the dialog, since it blocks,
 * so they post a message or start a zero timer from WM_INITDIALOG. Those that depend on a key
 * press also end the dialog themselves where a failure would otherwise hang.
 */
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "adapter/qt/desktop_test_fixture.h"
#include "adapter/qt/dialog_widgets.h"

namespace zt::testing {
namespace {

constexpr int kEditId = 101;
constexpr int kOkId = 102;
constexpr int kListId = 103;
constexpr int kCheckId = 104;
constexpr int kLabelId = 105;
constexpr int kSortedId = 106;
constexpr int kTabbedId = 107;
constexpr int kTimesId = 108;
// WS_TABSTOP makes a control a candidate for the first focus; the label is given its styles
// without it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The 8 in the header is the number of controls that follow and must change with them. The three
// lists differ in style on purpose: plain, sorted and with tab stops. The marked letters C, O and
// * are what the keyboard test types, and the byte E9 in the edit field shows whether text is
// translated for display yet kept as it was.
TemplateBytes dialogBytes(DWORD style = DS_MODALFRAME) {
  TemplateBytes bytes;
  bytes.header(style, 8, 20, 16, 200, 140, "Find")
      .control(8, 8, 120, 12, kEditId, kChild | ES_AUTOHSCROLL, "edit", "caf\xE9")
      .control(140, 8, 48, 16, kOkId, kChild | BS_DEFPUSHBUTTON, "button", "&Ok")
      .control(8, 28, 100, 60, kListId, kChild | LBS_NOTIFY | WS_VSCROLL, "listbox", "")
      .control(120, 30, 70, 10, kCheckId, kChild | BS_CHECKBOX, "button", "&Case")
      .control(120, 44, 70, 8, kLabelId, WS_CHILD | WS_VISIBLE, "static", "Count")
      .control(120, 60, 70, 40, kSortedId, kChild | LBS_SORT, "listbox", "")
      .control(8, 100, 180, 30, kTabbedId, kChild | LBS_USETABSTOPS, "listbox", "")
      .control(140, 28, 16, 12, kTimesId, kChild, "button", "&*");
  return bytes;
}

// The owner frame is made first, and the block can be freed as soon as the dialog exists. The
// parameter 9 is what the WM_INITDIALOG test looks for. widgetOf is static so that lambdas can use
// it without the fixture; it needs a live dialog and an id that exists, because it does not check
// the record.
class DialogTest : public DesktopTest {
 protected:
  HWND modeless() {
    owner_ = frame();
    HGLOBAL block = dialogBytes(DS_MODALFRAME | WS_VISIBLE).block();
    HWND made = CreateDialogIndirectParam(nullptr, block, owner_, RecordingDialogProcedure, 9);
    GlobalFree(block);
    settle();
    return made;
  }
  static QWidget* widgetOf(HWND dialog, int id) {
    return qt::liveRecord(GetDlgItem(dialog, id))->widget.data();
  }
  HWND owner_ = nullptr;
};

// The base units come from the call itself, so the test holds for whatever font the desktop has.
// The product is formed before the division, as rounding would differ otherwise: with a base width
// of 8, the edit field's 120 units are 120 * 8 / 4 = 240 pixels.
TEST_F(DialogTest, ControlsStandAtTheirDialogUnitsTimesTheBaseUnits) {
  HWND dialog = modeless();
  ASSERT_NE(dialog, nullptr);
  LONG units = GetDialogBaseUnits();
  int x = LOWORD(static_cast<DWORD>(units));
  int y = HIWORD(static_cast<DWORD>(units));
  struct Place {
    int id, left, top, width, height;
  };
  const Place places[] = {{kEditId, 8, 8, 120, 12},
                          {kOkId, 140, 8, 48, 16},
                          {kListId, 8, 28, 100, 60},
                          {kCheckId, 120, 30, 70, 10}};
  for (const Place& p : places) {
    QRect shown = widgetOf(dialog, p.id)->geometry();
    EXPECT_EQ(shown, QRect(p.left * x / 4, p.top * y / 8, p.width * x / 4, p.height * y / 8))
        << p.id;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, 200 * x / 4);
  EXPECT_EQ(client.bottom, 140 * y / 8);
}

// The builder gives a label as many cells as it has characters: each
// shows whole, whatever the font's own advance.
TEST_F(DialogTest, ALabelOfNCharactersFitsInNCells) {
  // One cell is four horizontal units, so the 17 characters of "Client Foreground" get 68 units.
  // The row of M and W is the hard case, being the widest letters in a proportional font. The
  // width is measured with the label's own font, after any adjustment made to fit it.
  HWND main = frame();
  const std::string texts[] = {"Client Foreground", "Version 1.1r0 for Microsoft Windows 3.x",
                               "Regular expr.", "MMMMMMMMMMWWWWWWWWWW"};
  for (const std::string& text : texts) {
    int units = static_cast<int>(text.size()) * 4;
    TemplateBytes bytes;
    bytes.header(DS_MODALFRAME | WS_VISIBLE, 1, 0, 0, units + 8, 16, "Fit")
        .control(4, 4, units, 8, kLabelId, WS_CHILD | WS_VISIBLE, "static", text);
    HGLOBAL block = bytes.block();
    HWND dialog = CreateDialogIndirectParam(nullptr, block, main, RecordingDialogProcedure, 0);
    GlobalFree(block);
    auto* label = static_cast<QLabel*>(widgetOf(dialog, kLabelId));
    QFontMetricsF metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width()) << text;
    DestroyWindow(dialog);
  }
}

// The reaction is set before modeless(), as the message arrives during creation. Looking up a
// control from inside it proves that the controls were made first; a lookup after creation would
// not.
TEST_F(DialogTest, InitDialogCarriesTheParameterOnceTheControlsExist) {
  std::vector<HWND> found;
  reaction() = [&](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_INITDIALOG) found.push_back(GetDlgItem(window, kSortedId));
    return message == WM_INITDIALOG;
  };
  HWND dialog = modeless();
  auto init = heardOf(WM_INITDIALOG);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].window, dialog);
  EXPECT_EQ(init[0].lParam, 9);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0], nullptr);
}

TEST_F(DialogTest, ListMessagesRoundTripAndTheControlsClassDecidesWhatWmUserPlusOneIs) {
  HWND dialog = modeless();
  auto send = [&](int id, UINT message, WPARAM wParam, const char* text) {
    return SendDlgItemMessage(dialog, id, message, wParam, reinterpret_cast<LPARAM>(text));
  };
  // The lines grow to beta, middle, alpha, last: "middle" goes in at 1 and the index -1 appends at
  // 3. Deleting row 0 leaves three, so row 7 is outside and nothing is selected yet. The widget is
  // then compared with the answers, since bytes and shown lines are stored separately.
  EXPECT_EQ(send(kListId, LB_ADDSTRING, 0, "beta"), 0);
  EXPECT_EQ(send(kListId, LB_ADDSTRING, 0, "alpha"), 1);
  EXPECT_EQ(send(kListId, LB_INSERTSTRING, 1, "middle"), 1);
  EXPECT_EQ(send(kListId, LB_INSERTSTRING, static_cast<WPARAM>(-1), "last"), 3);
  EXPECT_EQ(send(kListId, LB_GETCOUNT, 0, nullptr), 4);
  EXPECT_EQ(send(kListId, LB_GETTEXTLEN, 1, nullptr), 6);
  char text[16] = {};
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 6);
  EXPECT_STREQ(text, "middle");
  EXPECT_EQ(send(kListId, LB_DELETESTRING, 0, nullptr), 3);
  EXPECT_EQ(send(kListId, LB_GETTEXT, 7, text), LB_ERR);
  EXPECT_EQ(send(kListId, LB_GETCURSEL, 0, nullptr), LB_ERR);
  auto* list = static_cast<QListWidget*>(widgetOf(dialog, kListId));
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("middle"));
  // A sorted list puts each line in its place, without regard to case.
  send(kSortedId, LB_ADDSTRING, 0, "pear");
  send(kSortedId, LB_ADDSTRING, 0, "Apple");
  send(kSortedId, LB_ADDSTRING, 0, "fig");
  auto* sorted = static_cast<QListWidget*>(widgetOf(dialog, kSortedId));
  EXPECT_EQ(sorted->item(0)->text(), QStringLiteral("Apple"));
  EXPECT_EQ(sorted->item(1)->text(), QStringLiteral("fig"));
  // A tab goes out to the next stop only in a list of tab stops; in a
  // list of file names it is a character of the name.
  send(kListId, LB_ADDSTRING, 0, "tab\tname");
  send(kTabbedId, LB_ADDSTRING, 0, "12:\thit");
  // Row 3 because three lines were left above. The tab byte shows as the circle that code page 437
  // has for code 9. In the other list "12:" fills three columns, so five spaces bring "hit" to
  // column 8.
  EXPECT_EQ(list->item(3)->text(), QString::fromUtf16(u"tab\u25CBname"));
  EXPECT_EQ(static_cast<QListWidget*>(widgetOf(dialog, kTabbedId))->item(0)->text(),
            QStringLiteral("12:     hit"));
  // The same number to a check box checks it.
  auto* box = static_cast<QCheckBox*>(widgetOf(dialog, kCheckId));
  send(kCheckId, BM_SETCHECK, 1, nullptr);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(send(kCheckId, BM_GETCHECK, 0, nullptr), 1);
}

// The byte E9 is a Greek theta in code page 437, not an accented e. The program must get back the
// byte it stored while the widget shows the translated character.
TEST_F(DialogTest, TextsKeepTheirBytesAndAnEditTellsOfTheTextSet) {
  HWND dialog = modeless();
  char text[16] = {};
  GetDlgItemText(dialog, kEditId, text, sizeof text);
  EXPECT_STREQ(text, "caf\xE9");
  auto* edit = static_cast<QLineEdit*>(widgetOf(dialog, kEditId));
  EXPECT_EQ(edit->text(), QString::fromUtf16(u"caf\u0398"));
  SetDlgItemText(dialog, kLabelId, "Found 3");
  EXPECT_EQ(static_cast<QLabel*>(widgetOf(dialog, kLabelId))->text(), QStringLiteral("Found 3"));
  // Clearing here leaves out what creation caused. The notification must be absent right after the
  // call and appear once the queue is dispatched, which tells posting from sending.
  heard().clear();
  SetDlgItemText(dialog, kEditId, "42");
  auto commands = heardOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 0u) << "posted, not sent";
  for (const MSG& message : drainQueue()) DispatchMessage(&message);
  commands = heardOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, WPARAM{kEditId});
  EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(commands[0].lParam)), EN_UPDATE);
  // A size of 2 leaves room for one character and the terminator.
  GetDlgItemText(dialog, kEditId, text, 2);
  EXPECT_STREQ(text, "4");
}

// The expected list is exact, so it also proves what stays silent: setText() from code and adding
// a line to the list send no command, whereas insert() brings EN_UPDATE and then EN_CHANGE.
// Clearing the field first makes the final text "x" alone.
TEST_F(DialogTest, WhatTheUserDoesComesAsWmCommandWithItsNotification) {
  HWND dialog = modeless();
  heard().clear();
  static_cast<QPushButton*>(widgetOf(dialog, kOkId))->click();
  auto* edit = static_cast<QLineEdit*>(widgetOf(dialog, kEditId));
  edit->setFocus();
  edit->setText(QString());
  edit->insert(QStringLiteral("x"));  // as typing does: textEdited
  SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  static_cast<QListWidget*>(widgetOf(dialog, kListId))->setCurrentRow(0);
  auto* box = static_cast<QCheckBox*>(widgetOf(dialog, kCheckId));
  // The click is reported, but the box must not change by itself, as its style is BS_CHECKBOX and
  // not the automatic one.
  box->click();
  std::vector<std::pair<WPARAM, WORD>> seen;
  for (const Heard& h : heardOf(WM_COMMAND))
    seen.push_back({h.wParam, HIWORD(static_cast<std::uintptr_t>(h.lParam))});
  std::vector<std::pair<WPARAM, WORD>> expected = {{kOkId, BN_CLICKED},
                                                   {kEditId, EN_UPDATE},
                                                   {kEditId, EN_CHANGE},
                                                   {kListId, LBN_SELCHANGE},
                                                   {kCheckId, BN_CLICKED}};
  EXPECT_EQ(seen, expected);
  char text[8] = {};
  GetDlgItemText(dialog, kEditId, text, sizeof text);
  EXPECT_STREQ(text, "x");
  EXPECT_FALSE(box->isChecked()) << "a plain check box waits for BM_SETCHECK";
}

// The procedure ends the dialog from inside the nested loop when the
// message it posted itself arrives: the loop runs until then, and the
// call answers EndDialog's result.
TEST_F(DialogTest, AModalDialogRunsTheLoopNestedUntilEndDialog) {
  HWND main = frame();
  std::vector<UINT> order;
  reaction() = [&](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
    // Posted before the nested loop has started, so it can only be delivered by that loop.
    // WM_DESTROY coming second shows that the dialog is destroyed after the procedure has asked
    // for its end, and the call hands back the 7.
    if (message == WM_INITDIALOG) PostMessage(window, WM_USER + 3, 0, 0);
    if (message == WM_USER + 3) {
      order.push_back(message);
      EndDialog(window, 7);
    }
    if (message == WM_DESTROY) order.push_back(message);
    return message == WM_INITDIALOG;
  };
  HGLOBAL block = dialogBytes().block();
  int result = DialogBoxIndirectParam(nullptr, block, main, RecordingDialogProcedure, 0);
  GlobalFree(block);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 3, WM_DESTROY}));
}

TEST_F(DialogTest, EscapeInAModalDialogIsItsCancelCommandAndEndsIt) {
  HWND main = frame();
  std::vector<WPARAM> commands;
  reaction() = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_INITDIALOG) {
      // The timer fires once the nested loop handles events, when the dialog is up. The key goes
      // straight to the dialog's widget, so the test does not depend on which window the desktop
      // has made active.
      QTimer::singleShot(0, [window] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(qt::liveRecord(window)->widget.data(), &escape);
      });
    }
    if (message == WM_COMMAND) commands.push_back(wParam);
    return message == WM_INITDIALOG;
  };
  HGLOBAL block = dialogBytes().block();
  int result = DialogBoxIndirectParam(nullptr, block, main, RecordingDialogProcedure, 0);
  GlobalFree(block);
  // The reaction does not call EndDialog, so Escape itself must end the dialog. The command the
  // procedure hears carries 0x7FFF, while the caller gets IDCANCEL.
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(commands, (std::vector<WPARAM>{0x7FFF}));
}

// A letter typed where the focused control takes no text presses the
// button or check box it marks; in an edit field it is typed.
TEST_F(DialogTest, AMarkedLetterWithoutAltPressesItsButtonUnlessAFieldTakesIt) {
  HWND main = frame();
  std::vector<WPARAM> clicked;
  std::string typed;
  reaction() = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_INITDIALOG) {
      QTimer::singleShot(0, [window, &typed, &clicked] {
        auto type = [window](int id, Qt::Key key, const char* text) {
          QWidget* control = qt::liveRecord(GetDlgItem(window, id))->widget.data();
          control->setFocus();
          QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
          QCoreApplication::sendEvent(control, &press);
        };
        // C marks "&Case" and is pressed although the Ok button has the focus. X marks nothing and
        // must do nothing, and the asterisk shows that a mark need not be a letter. The o goes
        // into the edit field as text, and the capital O from the check box then presses "&Ok", so
        // case does not count.
        type(kOkId, Qt::Key_C, "c");
        type(kCheckId, Qt::Key_X, "x");
        type(kCheckId, Qt::Key_Asterisk, "*");
        SetDlgItemText(window, kEditId, "");
        type(kEditId, Qt::Key_O, "o");
        char text[16] = {};
        // Read before the last key, which ends the dialog.
        GetDlgItemText(window, kEditId, text, sizeof text);
        typed = text;
        type(kCheckId, Qt::Key_O, "O");
        // A dialog the letter did not end ends here, so the test fails
        // instead of waiting.
        if (clicked.empty() || clicked.back() != kOkId) EndDialog(window, 2);
      });
    }
    if (message == WM_COMMAND && (wParam == kOkId || wParam == kCheckId || wParam == kTimesId)) {
      clicked.push_back(wParam);
      if (wParam == kOkId) EndDialog(window, 1);
    }
    return message == WM_INITDIALOG;
  };
  HGLOBAL block = dialogBytes().block();
  // The 1 comes from the Ok button's command; the fallback would answer 2.
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, block, main, RecordingDialogProcedure, 0), 1);
  GlobalFree(block);
  EXPECT_EQ(clicked, (std::vector<WPARAM>{kCheckId, kTimesId, kOkId}));
  EXPECT_EQ(typed, "o");
}

// PBM_SETPOS answers the position before the change, so the second call answers 30 while 250 is
// stored as 100. The cast -5 arrives as a huge unsigned value and must still end at 0. The bar is
// made with CreateWindow, as a child of the dialog outside its template.
TEST_F(DialogTest, AProgressBarKeepsItsPositionWithinZeroToAHundred) {
  HWND dialog = modeless();
  HWND bar = CreateWindow(PROGRESS_CLASS, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 300, 80, dialog,
                          nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 30, 0), 0);
  EXPECT_EQ(SendMessage(bar, PBM_SETPOS, 250, 0), 30);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 100);
  SendMessage(bar, PBM_SETPOS, static_cast<WPARAM>(-5), 0);
  EXPECT_EQ(SendMessage(bar, PBM_GETPOS, 0, 0), 0);
}

TEST_F(DialogTest, AListTakingTheFocusChoosesNoLine) {
  HWND dialog = modeless();
  SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendDlgItemMessage(dialog, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
  heard().clear();
  QWidget* list = widgetOf(dialog, kListId);
  // Sent directly, so the result does not hang on the window being active. Qt's item views may
  // choose a current row by themselves when the focus arrives; here that must neither select a
  // line nor send a command.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(list, &focus);
  EXPECT_TRUE(heardOf(WM_COMMAND).empty());
  EXPECT_EQ(SendDlgItemMessage(dialog, kListId, LB_GETCURSEL, 0, 0), LB_ERR);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(list, &down);
  // Which row the key picks is left open; what counts is that one is selected and that it is
  // reported once.
  EXPECT_GE(SendDlgItemMessage(dialog, kListId, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(heardOf(WM_COMMAND).size(), 1u);
}

// With no line chosen, Enter in a list box presses the default button.
TEST_F(DialogTest, EnterInAListWithNoLineSelectedPressesTheDefaultButton) {
  // The list is left empty, so it has no line to choose. Ok is the button with BS_DEFPUSHBUTTON in
  // the template, and its command must be the single one heard.
  HWND main = frame();
  std::vector<WPARAM> commands;
  reaction() = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
    if (message == WM_INITDIALOG) {
      QTimer::singleShot(0, [window] {
        QWidget* list = widgetOf(window, kListId);
        list->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
        // A key that went nowhere must not leave the test waiting.
        if (qt::liveRecord(window) && !qt::liveRecord(window)->ended) EndDialog(window, 0);
      });
    }
    if (message == WM_COMMAND) {
      commands.push_back(wParam);
      EndDialog(window, 1);
    }
    return message == WM_INITDIALOG;
  };
  HGLOBAL block = dialogBytes().block();
  DialogBoxIndirectParam(nullptr, block, main, RecordingDialogProcedure, 0);
  GlobalFree(block);
  EXPECT_EQ(commands, (std::vector<WPARAM>{kOkId}));
}

TEST_F(DialogTest, DestroyingADialogTellsItFirstWhileItsControlsStillExist) {
  HWND dialog = modeless();
  std::vector<int> ids;
  // Set after creation, as WM_DESTROY is the one message of interest. The controls are listed from
  // inside that message, so all eight ids in template order prove that none was destroyed before
  // the dialog was told. The callback captures nothing, so the vector reaches it through the
  // LPARAM.
  reaction() = [&](HWND window, UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_DESTROY) {
      EnumChildWindows(
          window,
          [](HWND control, LPARAM list) {
            reinterpret_cast<std::vector<int>*>(list)->push_back(GetDlgCtrlID(control));
            return BOOL{1};
          },
          reinterpret_cast<LPARAM>(&ids));
    }
    return 0;
  };
  DestroyWindow(dialog);
  EXPECT_EQ(ids, (std::vector<int>{kEditId, kOkId, kListId, kCheckId, kLabelId, kSortedId,
                                   kTabbedId, kTimesId}));
}

}  // namespace
}  // namespace zt::testing
