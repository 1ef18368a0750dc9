// The "edit" class: single-line and multi-line text fields. Characters arrive as WM_CHAR
// (so a subclassed procedure may take or refuse them first) and navigation keys as WM_KEYDOWN;
// cut, copy and paste go through the clipboard's text format. After each change the parent
// hears EN_UPDATE and EN_CHANGE. Positions count a line break of a multi-line field as two
// characters (CR LF), as its text does.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cstring>

#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"

namespace WinLayer {

namespace {

// The record of one edit window. Its widget is a QLineEdit for a single-line field and a
// QPlainTextEdit for a multi-line one, and the helpers translate between the widget's text and
// positions and the Windows form.
struct EditControl : NativeControl {
  using NativeControl::NativeControl;
  // Fixed at WM_CREATE from ES_MULTILINE. It decides which widget exists and whether line breaks
  // count as CR LF.
  bool multiLine = false;
  // Read from ES_READONLY at creation and changed by EM_SETREADONLY. Every editing helper checks
  // it before changing the text.
  bool readOnly = false;
  // Counted in Windows characters, so a line break of a multi-line field uses two. Typing and
  // pasting are cut to fit it.
  int limit = kDefaultEditLimit;
  // Set by each user change that alters the text and cleared by WM_SETTEXT. EM_GETMODIFY reads it
  // and EM_SETMODIFY sets it.
  bool modified = false;

  // QLineEdit and QPlainTextEdit are unrelated classes, so at most one of Line and Multi is
  // non-null. The helpers below can therefore call both without an else.
  QLineEdit* Line() const { return qobject_cast<QLineEdit*>(widget.data()); }
  QPlainTextEdit* Multi() const { return qobject_cast<QPlainTextEdit*>(widget.data()); }
  // The widget that takes the mouse.
  QWidget* MouseTarget() const { return Multi() ? Multi()->viewport() : widget.data(); }

  // The text as the widget holds it: lines end in '\n'.
  QString Text() const {
    if (QLineEdit* l = Line()) return l->text();
    if (QPlainTextEdit* m = Multi()) return m->toPlainText();
    return QString();
  }
  // Windows text: multi-line breaks are CR LF.
  std::string WinText() const { return ToWin(Text()); }
  // Breaks are expanded before the code-page conversion, so "a\nb" in a multi-line field becomes
  // the bytes "a\r\nb".
  std::string ToWin(const QString& text) const {
    QString t = text;
    if (multiLine) t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return ToAnsi(t);
  }
  // A null text reads as empty. CR LF is replaced first and then any lone CR, so "a\r\nb\rc"
  // becomes three lines, and a lone LF stays as it is.
  QString FromWin(const char* text) const {
    QString t = FromAnsi(text ? text : "");
    if (multiLine) {
      t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
      t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return t;
  }
  // "ab\ncd" is 5 widget characters but 6 Windows characters in a multi-line field.
  int WinLength(const QString& text) const {
    return static_cast<int>(text.size()) + (multiLine ? static_cast<int>(text.count('\n')) : 0);
  }

  // The loop adds 2 per newline until it reaches the Windows position. For "a\nb", position 2 lies
  // inside the CR LF pair: win becomes 3 > 2 at q = 1, so the answer is 1, the start of the break.
  // Position 3 answers 2.
  int ToQtPos(int winPos) const {
    if (!multiLine) return std::clamp(winPos, 0, static_cast<int>(Text().size()));
    const QString t = Text();
    int win = 0, q = 0;
    while (q < t.size() && win < winPos) {
      win += t[q] == '\n' ? 2 : 1;
      if (win > winPos) break;  // inside a CR LF pair
      ++q;
    }
    return q;
  }
  int ToWinPos(int qtPos) const { return WinLength(Text().left(qtPos)); }

  // The selection in the widget's positions, start first.
  void Selection(int& start, int& end) const {
    if (QLineEdit* l = Line()) {
      if (l->hasSelectedText()) {
        // The start plus the selected text's length gives the end, whichever way the user dragged.
        start = l->selectionStart();
        end = start + static_cast<int>(l->selectedText().size());
      } else {
        start = end = l->cursorPosition();
      }
    } else if (QPlainTextEdit* m = Multi()) {
      const QTextCursor c = m->textCursor();
      start = c.selectionStart();
      end = c.selectionEnd();
    } else {
      start = end = 0;
    }
  }
  // Anchor and caret in the widget's positions.
  void Select(int anchor, int caret) {
    if (QLineEdit* l = Line()) {
      // A negative length, when the caret comes before the anchor, makes QLineEdit select
      // backwards, so the caret lands at caret.
      l->setSelection(anchor, caret - anchor);
    } else if (QPlainTextEdit* m = Multi()) {
      QTextCursor c = m->textCursor();
      c.setPosition(anchor);
      c.setPosition(caret, QTextCursor::KeepAnchor);
      m->setTextCursor(c);
    }
  }
  QString Selected() const {
    int start, end;
    Selection(start, end);
    return Text().mid(start, end - start);
  }
  void Replace(const QString& text) {
    if (QLineEdit* l = Line()) l->insert(text);
    if (QPlainTextEdit* m = Multi()) m->insertPlainText(text);
  }
  void RemoveSelection() {
    // QLineEdit::del removes the character after the caret when nothing is selected, so it is
    // called only when a selection exists.
    if (QLineEdit* l = Line(); l && l->hasSelectedText()) l->del();
    if (QPlainTextEdit* m = Multi()) m->textCursor().removeSelectedText();
  }
  void SetText(const QString& text) {
    if (QLineEdit* l = Line()) l->setText(text);
    if (QPlainTextEdit* m = Multi()) m->setPlainText(text);
  }
  // Characters the field can still take in place of the selection.
  int Room() const { return limit - (WinLength(Text()) - WinLength(Selected())); }

  // The user's change: the parent hears of it when the text changed.
  void Edited(const QString& before) {
    // An edit that left the text as it was notifies nobody and does not set modified.
    if (Text() == before) return;
    modified = true;
    // The handle is saved because the EN_UPDATE handler may destroy the window. EN_CHANGE is sent
    // only if the record can still be found.
    const HWND self = window;
    NotifyParent(self, EN_UPDATE);
    if (FindControl(self)) NotifyParent(self, EN_CHANGE);
  }
};

// Inserts text typed or pasted, cut to the room left; answers false when nothing fitted.
bool InsertLimited(EditControl& c, QString text) {
  // Characters are dropped from the end one at a time until the Windows length fits. In a
  // multi-line field with room 1, a "\n" counts 2 and is dropped entirely.
  const int room = c.Room();
  bool cut = false;
  while (!text.isEmpty() && c.WinLength(text) > room) {
    text.chop(1);
    cut = true;
  }
  if (!text.isEmpty()) {
    const QString before = c.Text();
    c.Replace(text);
    const HWND self = c.window;
    c.Edited(before);
    // Edited may have destroyed the control, so the record is checked through the saved handle,
    // and c is not used again once it is gone.
    if (!ControlOf<EditControl>(self)) return true;
  }
  // EN_MAXTEXT goes out whenever something was cut, even when part of the text fitted.
  if (cut) NotifyParent(c.window, EN_MAXTEXT);
  return !text.isEmpty();
}

void Copy(EditControl& c) {
  const QString selected = c.Selected();
  // An empty selection leaves the clipboard untouched. Once the clipboard is open it is emptied,
  // even if the allocation below then fails.
  if (selected.isEmpty() || !OpenClipboard(c.window)) return;
  EmptyClipboard();
  const std::string text = c.ToWin(selected);
  // The text is stored in Windows form, with CR LF breaks and its NUL.
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
  }
  CloseClipboard();
}

void Paste(EditControl& c) {
  if (c.readOnly || !OpenClipboard(c.window)) return;
  std::string text;
  if (HANDLE block = GetClipboardData(CF_TEXT)) {
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    // The length is bounded by the block size, so a block without a NUL is never read past its
    // end.
    text.assign(bytes, strnlen(bytes, GlobalSize(block)));
    GlobalUnlock(block);
  }
  CloseClipboard();
  // A single-line field takes only the first line, so "ab\r\ncd" pastes "ab". With no break,
  // substr keeps the whole text.
  if (!c.multiLine) text = text.substr(0, text.find_first_of("\r\n"));
  if (!text.empty()) InsertLimited(c, c.FromWin(text.c_str()));
}

void Clear(EditControl& c) {
  if (c.readOnly) return;
  const QString before = c.Text();
  c.RemoveSelection();
  c.Edited(before);
}

void Cut(EditControl& c) {
  if (c.readOnly) return;
  const HWND self = c.window;
  Copy(c);
  // The record is looked up again by handle after Copy, and the clear is skipped if the control no
  // longer exists.
  if (EditControl* again = ControlOf<EditControl>(self)) Clear(*again);
}

void Undo(EditControl& c) {
  if (c.readOnly) return;
  const QString before = c.Text();
  if (QLineEdit* l = c.Line()) l->undo();
  if (QPlainTextEdit* m = c.Multi()) m->undo();
  // The parent hears of the undo only if it actually changed the text.
  c.Edited(before);
}

void OnChar(EditControl& c, BYTE ch) {
  // These Ctrl codes run even in a read-only field. The helpers that change text check readOnly
  // themselves.
  switch (ch) {
    case 1:  // Ctrl+A
      c.Select(0, static_cast<int>(c.Text().size()));
      return;
    case 3:  // Ctrl+C
      Copy(c);
      return;
    case 22:  // Ctrl+V
      Paste(c);
      return;
    case 24:  // Ctrl+X
      Cut(c);
      return;
    case 26:  // Ctrl+Z
      Undo(c);
      return;
    default:
      break;
  }
  if (c.readOnly) return;
  if (ch == 8) {
    const QString before = c.Text();
    if (QLineEdit* l = c.Line()) l->backspace();
    if (QPlainTextEdit* m = c.Multi()) m->textCursor().deletePreviousChar();
    c.Edited(before);
    return;
  }
  // Enter and line feed insert a newline only in a multi-line field, and a single-line field
  // ignores them. The same holds for Tab below.
  if (ch == 13 || ch == 10) {
    if (c.multiLine) InsertLimited(c, QStringLiteral("\n"));
    return;
  }
  if (ch == 9) {
    if (c.multiLine) InsertLimited(c, QStringLiteral("\t"));
    return;
  }
  // Any other control code and DEL are ignored, so they never reach the text.
  if (ch < 32 || ch == 127) return;
  const char text[2] = {static_cast<char>(ch), 0};
  if (!InsertLimited(c, FromAnsi(text))) NotifyParent(c.window, EN_MAXTEXT);
}

bool IsCaretKey(WPARAM vk) {
  // The arrows, Home, End, Page Up and Page Down, which only move the caret.
  return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME ||
         vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT;
}

void OnKeyDown(EditControl& c, WPARAM vk) {
  // Shift and Ctrl are read from the key state when the message is handled, not from the message
  // itself.
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  const bool control = GetKeyState(VK_CONTROL) & 0x8000;
  if (IsCaretKey(vk)) {
    // Caret keys are replayed into the widget, which moves the caret and extends the selection
    // itself.
    InjectKey(c.widget, static_cast<int>(vk), true);
  } else if (vk == VK_DELETE) {
    if (shift) {
      Cut(c);
    } else if (!c.readOnly) {
      const QString before = c.Text();
      InjectKey(c.widget, VK_DELETE, true);
      c.Edited(before);
    }
  } else if (vk == VK_INSERT) {
    // Ctrl+Insert copies and Shift+Insert pastes. With both held, both happen in that order.
    if (control) Copy(c);
    if (shift) Paste(c);
  }
}

QWidget* MakeWidget(EditControl& c, DWORD style, DWORD exStyle) {
  // Either a client edge or a plain border gives the widget a frame.
  const bool framed = (exStyle & WS_EX_CLIENTEDGE) || (style & WS_BORDER);
  if (!c.multiLine) {
    auto* line = new QLineEdit;
    line->setMaxLength(0x7FFFFFFF);  // the record's limit rules typing, not the widget's
    line->setFrame(framed);
    Qt::Alignment align = Qt::AlignLeft;
    // The low two style bits choose the alignment, and any value other than ES_CENTER or ES_RIGHT
    // stays left.
    if ((style & 3) == ES_CENTER) align = Qt::AlignHCenter;
    if ((style & 3) == ES_RIGHT) align = Qt::AlignRight;
    line->setAlignment(align | Qt::AlignVCenter);
    line->setReadOnly(c.readOnly);
    return line;
  }
  auto* text = new QPlainTextEdit;
  text->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
  // A multi-line field wraps at the widget's width unless ES_AUTOHSCROLL or a horizontal bar asks
  // it to scroll.
  const bool wraps = !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
  text->setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  text->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
  text->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
  text->setReadOnly(c.readOnly);
  // Tab is left to the field instead of moving focus between widgets.
  text->setTabChangesFocus(false);
  return text;
}

}  // namespace

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* c = ControlOf<EditControl>(window);
  LRESULT result = 0;
  // Before WM_CREATE makes the record, every message goes to DefWindowProcA. A record without a
  // widget passes everything but WM_NCDESTROY on as well.
  if (!c && message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
  if (c && !c->widget && message != WM_NCDESTROY)
    return DefWindowProcA(window, message, wParam, lParam);  // no widget: text only
  switch (message) {
    case WM_CREATE: {
      auto made = std::make_unique<EditControl>(window);
      // c keeps a plain pointer to the record after its ownership moves into AdoptControl.
      c = made.get();
      AdoptControl(std::move(made));
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
      const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE));
      c->multiLine = (style & ES_MULTILINE) != 0;
      c->readOnly = (style & ES_READONLY) != 0;
      QWidget* widget = MakeWidget(*c, style, exStyle);
      QWidget* viewport = c->multiLine ? static_cast<QPlainTextEdit*>(widget)->viewport() : nullptr;
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // The creation text is applied only when the widget is attached and lpszName is a string
      // rather than a resource number.
      if (AttachWidget(*c, widget, {viewport}) && cs && cs->lpszName &&
          !IS_INTRESOURCE(cs->lpszName))
        c->SetText(c->FromWin(cs->lpszName));
      return 0;
    }
    case WM_SETTEXT: {
      c->SetText(c->FromWin(reinterpret_cast<LPCSTR>(lParam)));
      // Setting the text clears modified. Only a single-line field notifies the parent here, with
      // EN_CHANGE sent only if the control survived EN_UPDATE.
      c->modified = false;
      if (!c->multiLine) {
        NotifyParent(window, EN_UPDATE);
        if (FindControl(window)) NotifyParent(window, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      // wParam is the buffer size including the NUL. A 4-byte buffer receives 3 characters and the
      // answer is 3.
      if (wParam == 0 || !lParam) return 0;
      std::string text = c->WinText();
      text.resize(std::min<size_t>(text.size(), wParam - 1));
      memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    case WM_GETTEXTLENGTH:
      // The length in Windows characters, so each line break of a multi-line field counts 2.
      return static_cast<LRESULT>(c->WinText().size());
    case WM_CHAR:
      OnChar(*c, static_cast<BYTE>(wParam));
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(*c, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (GetFocus() != window) SetFocus(window);
      // SetFocus may run handlers that destroy the control, so the record is fetched again and the
      // click is dropped if it is gone.
      if (!(c = ControlOf<EditControl>(window))) return 0;
      // Capture makes the following moves and the button release reach this window, which forwards
      // them only while it holds the capture.
      SetCapture(window);
      InjectMouse(window, c->MouseTarget(), message, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == window) InjectMouse(window, c->MouseTarget(), message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() != window) return 0;
      InjectMouse(window, c->MouseTarget(), message, wParam, lParam);
      ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL:
      if (QPlainTextEdit* m = c->Multi()) {
        QScrollBar* bar = m->verticalScrollBar();
        // Each notch of 120 scrolls 3 lines: a delta of -240 raises the bar's value by 6. A delta
        // under one notch divides to 0 and scrolls nothing.
        bar->setValue(bar->value() - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
      }
      return 0;
    case WM_SETFOCUS:
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      // A multi-line field also asks for every key, so Enter and Tab reach it instead of the
      // dialog.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
             (c->multiLine ? DLGC_WANTALLKEYS : 0);
    case WM_CUT:
      Cut(*c);
      return 0;
    case WM_COPY:
      Copy(*c);
      return 0;
    case WM_PASTE:
      Paste(*c);
      return 0;
    case WM_CLEAR:
      Clear(*c);
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      Undo(*c);
      return TRUE;
    case EM_CANUNDO:
      if (QLineEdit* l = c->Line()) return l->isUndoAvailable();
      // Any widget that is not a line edit is the multi-line one, since messages to a record
      // without a widget never get this far.
      return c->Multi()->document()->isUndoAvailable();
    case EM_GETSEL: {
      int start, end;
      c->Selection(start, end);
      // Both ends are converted to Windows positions. The packed return keeps only the low 16 bits
      // of each, so larger positions are exact only through the pointers.
      const DWORD s = static_cast<DWORD>(c->ToWinPos(start));
      const DWORD e = static_cast<DWORD>(c->ToWinPos(end));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = s;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = e;
      return MAKELONG(static_cast<int>(s), static_cast<int>(e));
    }
    case EM_SETSEL: {
      const int start = static_cast<int>(static_cast<LONG>(wParam));
      int end = static_cast<int>(static_cast<LONG>(lParam));
      // A negative start removes the selection and keeps the caret where it was.
      if (start < 0) {  // no selection; the caret stays
        int s, e;
        c->Selection(s, e);
        const int caret =
            c->Line() ? c->Line()->cursorPosition() : c->Multi()->textCursor().position();
        c->Select(caret, caret);
        return 0;
      }
      const int length = c->WinLength(c->Text());
      // A negative end, or one past the text, selects to the end. For "ab\ncd" with (1, -1), end
      // becomes 6, which selects widget positions 1 to 5.
      if (end < 0 || end > length) end = length;
      c->Select(c->ToQtPos(std::min(start, length)), c->ToQtPos(end));
      return 0;
    }
    case EM_REPLACESEL: {
      if (c->readOnly && !c->multiLine) return 0;
      const QString before = c->Text();
      // Unlike typing and pasting, the replacement is not cut to the limit.
      c->Replace(c->FromWin(reinterpret_cast<LPCSTR>(lParam)));
      c->Edited(before);
      return 0;
    }
    case EM_LIMITTEXT:
      // Zero or any value above 0x7FFFFFFE sets the largest limit, 0x7FFFFFFE.
      c->limit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return c->limit;
    case EM_SETREADONLY: {
      c->readOnly = wParam != 0;
      if (QLineEdit* l = c->Line()) l->setReadOnly(c->readOnly);
      if (QPlainTextEdit* m = c->Multi()) m->setReadOnly(c->readOnly);
      // The style bit is kept in step with the flag, so a style query reports ES_READONLY as set
      // by this message.
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
      SetWindowLongPtrA(window, GWL_STYLE,
                        c->readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY));
      return TRUE;
    }
    case EM_GETMODIFY:
      return c->modified;
    case EM_SETMODIFY:
      c->modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      // A multi-line field counts its text blocks, one per line. A single-line field always
      // reports one.
      return c->Multi() ? c->Multi()->document()->blockCount() : 1;
    default:
      if (HandleCommonMessage(c, message, wParam, lParam, &result)) return result;
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace WinLayer
