/*
 * Turns the controls of a dialog template into Qt widgets, and what the user does with them into
 * messages for the dialog's window procedure. makeControl fills a record, lets makeWidget choose
 * the widget and connect its signals, then places it and fills it through showControlText.
 * linkMnemonics needs the controls made first, since it looks ahead through the dialog's children.
 * Signal handlers hold a handle and look the record up again each time, so a window being
 * destroyed sends nothing. DialogWidget turns Esc, the close button and marked letters into
 * commands before Qt's own dialog handling sees them.
 */
#include "adapter/qt/dialog_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "adapter/qt/device_context.h"
#include "adapter/qt/display_text.h"
#include "adapter/qt/layer_internals.h"
#include "adapter/qt/named_icons.h"
#include "adapter/qt/window_record.h"
#include "adapter/qt/window_widgets.h"

namespace zt::qt {
namespace {

// Stands in wParam where a control's id would, when the user cancels a modal dialog.
constexpr WPARAM kCancelCommand = 0x7FFF;
// The low four bits hold one type as a number, not as separate flags, so a style is masked and
// then compared for equality.
constexpr DWORD kButtonType = 0x0F;
constexpr DWORD kStaticType = 0x0F;
constexpr DWORD kIconStatic = 0x03;
constexpr int kIconSize = 32;
constexpr int kTabColumns = 8;

// The record behind a handle, or null when it is gone or its destruction has begun. Code that runs
// after a window procedure has been called must ask again, since the procedure may have destroyed
// the window.
WindowRecord* usable(HWND handle) {
  WindowRecord* record = liveRecord(handle);
  return record && !record->destroying ? record : nullptr;
}

// The procedure tells controls apart by the id in wParam alone: the low word of lParam stays 0. A
// control without a parent has nobody to tell.
void notify(HWND control, WORD code) {
  WindowRecord* record = usable(control);
  if (!record || !record->parent) return;
  callProcedure(record->parent, WM_COMMAND, static_cast<WPARAM>(record->id), MAKELPARAM(0, code));
}

// A non-automatic check box changes only when the application says so.
class CheckBoxControl : public QCheckBox {
 public:
  CheckBoxControl(bool automatic, QWidget* parent) : QCheckBox(parent), automatic_(automatic) {}

 protected:
  // Qt calls this during a click, before it emits clicked. Doing nothing keeps the mark as it was,
  // yet BN_CLICKED still goes out, and the application can then set the mark itself.
  void nextCheckState() override {
    if (automatic_) QCheckBox::nextCheckState();
  }

 private:
  bool automatic_;
};

// Enter chooses the selected line, as a double click does, and goes no
// further: the dialog's default button is not pressed as well.  With no
// line selected, Enter is the dialog's.
class ListControl : public QListWidget {
 public:
  ListControl(HWND handle, QWidget* parent) : QListWidget(parent), handle_(handle) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && selectedRow(this) >= 0) {
      chosen();
      event->accept();
      return;
    }
    // A typed character is the dialog's, for the button it marks, as in
    // the text build's lists: no search by the first letters here.
    QString text = event->text();
    // Space, the arrows and combinations with Ctrl or Alt do not count as typed, so the list still
    // handles them.
    bool typed = text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
                 !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (enter || typed) {
      // An ignored key goes on to the parent widget, where DialogWidget::keyPressEvent matches the
      // letter to a button or lets Enter press the default one.
      event->ignore();
      return;
    }
    QListWidget::keyPressEvent(event);
  }

 public:
  // Shared by Enter and the double click; a list without LBS_NOTIFY stays silent for both.
  void chosen() {
    WindowRecord* record = usable(handle_);
    if (record && (record->style & LBS_NOTIFY)) notify(handle_, LBN_DBLCLK);
  }

 private:
  HWND handle_;
};

}  // namespace

// A null pointer or a widget of another class also gives -1, because the cast then yields null.
int selectedRow(const QWidget* list) {
  const auto* widget = qobject_cast<const QListWidget*>(list);
  if (!widget) return -1;
  QList<QListWidgetItem*> selected = widget->selectedItems();
  return selected.isEmpty() ? -1 : widget->row(selected.front());
}

QString listItemText(const WindowRecord* list, const std::string& bytes) {
  if (!(list->style & LBS_USETABSTOPS)) return shownText(bytes);
  std::string expanded;
  for (char c : bytes) {
    if (c == '\t') {
      // The body runs before the test, so a tab gives at least one space: "ab\tc" gets six and
      // puts c at column 8, while a tab already at column 8 gets eight and ends at 16.
      do expanded.push_back(' ');
      while (expanded.size() % kTabColumns != 0);
    } else {
      expanded.push_back(c);
    }
  }
  return shownText(expanded);
}

namespace {

// "&&" is one "&"; a lone "&" marks the next letter, which a label shows
// only when it has a control to give the focus to.
QString withoutMarks(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the mark and keeps what follows, so "A && &B" becomes "A & B". An "&" at the very end
    // has nothing to mark and stays.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    plain.append(text[i]);
  }
  return plain;
}

// The letter after a lone "&", or a null character.
QChar markedLetter(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    // Steps over the second "&" of a pair, which would otherwise be taken for a mark: "A&&B &Cd"
    // gives c, not b.
    ++i;
  }
  return QChar();
}

// The button or check box whose marked letter `typed` is, as a desktop
// dialog presses it when the key reaches the dialog: the focused control
// took no text.
QAbstractButton* buttonMarkedBy(const WindowRecord* dialog, QChar typed) {
  // The first match in the order of the children wins when two buttons mark the same letter.
  // Hidden and disabled buttons are passed over, and a button without a mark cannot match, as its
  // null character equals no printable one.
  for (WindowRecord* control : dialog->children) {
    auto* button = qobject_cast<QAbstractButton*>(control->widget.data());
    if (button && button->isVisible() && button->isEnabled() &&
        markedLetter(button->text()) == typed.toLower())
      return button;
  }
  return nullptr;
}

// Creates the widget and sets the record's control kind, which makeControl and showControlText
// rely on afterwards. The record must already hold its text and style. The lambdas capture the
// handle instead of the record, so a late signal finds no record rather than a stale pointer.
QWidget* makeWidget(WindowRecord* record, const TemplateControl& control, QWidget* parent) {
  HWND handle = handleOf(record);
  QString text = shownText(record->text);
  switch (control.classIndex) {
    case kControlButton: {
      DWORD type = control.style & kButtonType;
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
        record->control = ControlKind::kCheckBox;
        auto* box = new CheckBoxControl(type == BS_AUTOCHECKBOX, parent);
        box->setText(text);
        QObject::connect(box, &QCheckBox::clicked, box, [handle] { notify(handle, BN_CLICKED); });
        return box;
      }
      if (type == BS_GROUPBOX) {
        record->control = ControlKind::kStatic;
        // A group box takes no focus and has no control to pass it to, so its marks are dropped.
        auto* group = new QGroupBox(withoutMarks(text), parent);
        group->setFocusPolicy(Qt::NoFocus);
        return group;
      }
      record->control = ControlKind::kPushButton;
      auto* button = new QPushButton(text, parent);
      button->setDefault(type == BS_DEFPUSHBUTTON);
      QObject::connect(button, &QPushButton::clicked, button,
                       [handle] { notify(handle, BN_CLICKED); });
      return button;
    }
    case kControlEdit: {
      record->control = ControlKind::kEdit;
      auto* edit = new QLineEdit(text, parent);
      // textEdited fires for the user's typing but not for setText, so text set by showControlText
      // is not reported back as a change. The record's text is updated before the notifications,
      // so a procedure that reads it there finds the new text.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [handle](const QString& typed) {
        WindowRecord* edited = usable(handle);
        if (!edited) return;
        edited->text = typedBytes(typed);
        notify(handle, EN_UPDATE);
        notify(handle, EN_CHANGE);
      });
      return edit;
    }
    case kControlListBox: {
      record->control = ControlKind::kListBox;
      auto* list = new ListControl(handle, parent);
      list->setVerticalScrollBarPolicy((control.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setUniformItemSizes(true);
      // Qt gives the first line the focus mark as the list takes the
      // focus; only a line selected is a change the dialog hears of.
      QObject::connect(list, &QListWidget::itemSelectionChanged, list, [handle] {
        WindowRecord* changed = usable(handle);
        if (changed && (changed->style & LBS_NOTIFY)) notify(handle, LBN_SELCHANGE);
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, list, [list] { list->chosen(); });
      return list;
    }
    default: {
      bool icon = (control.style & kStaticType) == kIconStatic;
      record->control = icon ? ControlKind::kIcon : ControlKind::kStatic;
      auto* label = new QLabel(parent);
      // Without this QLabel guesses the format, and a text that looks like markup would be
      // rendered instead of shown. The text itself comes later, from showControlText.
      label->setTextFormat(Qt::PlainText);
      DWORD align = control.style & kStaticType;
      label->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                           : align == SS_RIGHT ? Qt::AlignRight
                                               : Qt::AlignLeft) |
                          Qt::AlignTop);
      return label;
    }
  }
}

}  // namespace

BaseUnits dialogBaseUnits() {
  const FontCell& cell = stockSystemFont()->cell;
  return {cell.width, cell.height};
}

// A quarter of the cell's width and an eighth of its height make one unit. Multiplying comes first
// to keep precision: with a cell 7 wide, x = 3 gives 21 / 4 = 5, where dividing first would give
// 3.
QRect pixelsOf(int x, int y, int cx, int cy) {
  BaseUnits base = dialogBaseUnits();
  return QRect(x * base.horizontal / 4, y * base.vertical / 8, cx * base.horizontal / 4,
               cy * base.vertical / 8);
}

DialogWidget::DialogWidget(WindowRecord* record, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      handle_(handleOf(record)) {
  setFont(systemFont());
  setSizeGripEnabled(false);
}

// A modeless dialog gets WM_CLOSE and decides for itself. A modal one first hears the cancel
// command and is ended with IDCANCEL only if its procedure has not ended it.
void DialogWidget::cancel() {
  WindowRecord* record = usable(handle_);
  if (!record) return;
  if (!record->modal) {
    callProcedure(record, WM_CLOSE, 0, 0);
    return;
  }
  callProcedure(record, WM_COMMAND, kCancelCommand, 0);
  // Looks the handle up again before reading ended, because the command may have destroyed the
  // dialog and its record.
  if (usable(handle_) && !record->ended) EndDialog(handle_, IDCANCEL);
}

// A modeless dialog, such as the progress window, leaves its keys to the
// queue, where a long operation looks for Esc.
void DialogWidget::keyPressEvent(QKeyEvent* event) {
  WindowRecord* record = usable(handle_);
  if (record && !record->modal) {
    postKeyPress(record, event);
    return;
  }
  // Handled here because QDialog would answer Esc with reject(), which this class leaves empty.
  if (event->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  QString text = event->text();
  bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (record && plain && text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
    if (QAbstractButton* button = buttonMarkedBy(record, text[0])) {
      // A click by mouse would usually move the focus too; click() alone does not. It then emits
      // clicked, so the dialog receives the same BN_CLICKED.
      button->setFocus();
      button->click();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
  // An accepted event would let Qt close the window on its own; ignoring it leaves that to the
  // procedure or EndDialog.
  event->ignore();
  cancel();
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  if (WindowRecord* record = usable(handle_)) paintThroughProcedure(record, this, event);
}

WindowRecord* makeControl(WindowRecord* dialog, const TemplateControl& control) {
  WindowRecord* record = addRecord(WindowKind::kControl, dialog);
  // These fields come before makeWidget, which reads the record's text.
  record->id = control.id;
  record->style = control.style;
  record->text = control.text;
  QWidget* widget = makeWidget(record, control, dialog->widget);
  // The widget must be in the record before showControlText, which returns at once when there is
  // none.
  record->widget = widget;
  record->client = widget;
  bindWidget(widget, record);
  widget->setFont(systemFont());
  QRect place = pixelsOf(control.x, control.y, control.cx, control.cy);
  // An icon keeps its place from the template but not its size, which matches the pixmap that
  // showControlText asks for.
  if (record->control == ControlKind::kIcon) place.setSize(QSize(kIconSize, kIconSize));
  widget->setGeometry(place);
  widget->setEnabled(!(control.style & WS_DISABLED));
  if (record->control == ControlKind::kPushButton || record->control == ControlKind::kCheckBox ||
      record->control == ControlKind::kEdit || record->control == ControlKind::kListBox) {
    // Without WS_TABSTOP the control can still be clicked into, but Tab passes it by. Labels,
    // icons and group boxes are left out of this.
    widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  }
  showControlText(record);
  widget->setVisible((control.style & WS_VISIBLE) != 0);
  return record;
}

// Pairs each label that has an "&" with the next control that is neither static nor an icon.
// QLabel treats "&" as a mark only when it has a buddy, so a label with nothing after it has its
// marks removed instead.
void linkMnemonics(WindowRecord* dialog) {
  const auto& controls = dialog->children;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    WindowRecord* control = controls[i];
    auto* label = qobject_cast<QLabel*>(control->widget.data());
    if (!label || control->control != ControlKind::kStatic || (control->style & SS_NOPREFIX))
      continue;
    QString text = shownText(control->text);
    if (!text.contains(QLatin1Char('&'))) continue;
    QWidget* next = nullptr;
    for (std::size_t j = i + 1; j < controls.size() && !next; ++j) {
      if (controls[j]->control != ControlKind::kStatic &&
          controls[j]->control != ControlKind::kIcon)
        next = controls[j]->widget;
    }
    if (next) {
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setBuddy(next);
    } else {
      label->setText(withoutMarks(text));
    }
  }
}

// Brings the widget in line with the record, for a new control as well as for one whose text or
// items have changed.
void showControlText(WindowRecord* control) {
  QWidget* widget = control->widget;
  if (!widget) return;
  QString text = shownText(control->text);
  switch (control->control) {
    case ControlKind::kPushButton:
    case ControlKind::kCheckBox:
      static_cast<QAbstractButton*>(widget)->setText(text);
      break;
    case ControlKind::kEdit:
      static_cast<QLineEdit*>(widget)->setText(text);
      break;
    case ControlKind::kIcon:
      // For an icon the record's text is the icon's name, not something to display.
      static_cast<QLabel*>(widget)->setPixmap(
          iconOf(iconHandleOf(control->text.c_str())).pixmap(kIconSize, kIconSize));
      break;
    case ControlKind::kStatic:
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The marks stay when a buddy makes QLabel read them, or when SS_NOPREFIX says that "&" is
        // an ordinary character.
        label->setText(label->buddy() || (control->style & SS_NOPREFIX) ? text
                                                                        : withoutMarks(text));
      } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(withoutMarks(text));
      }
      break;
    case ControlKind::kListBox: {
      auto* list = static_cast<QListWidget*>(widget);
      // Clearing a list with a selected line would emit itemSelectionChanged, and the dialog would
      // hear LBN_SELCHANGE for something the user did not do.
      QSignalBlocker quiet(list);
      list->clear();
      for (const std::string& item : control->items) list->addItem(listItemText(control, item));
      break;
    }
    default:
      break;
  }
}

}  // namespace zt::qt
