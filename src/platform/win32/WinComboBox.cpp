// The "comboBox" class: drop-down lists and editable drop-downs. The list items and the
// selection live in the control's record. The window keeps the height of its selection field;
// the height it is given becomes the height of the dropped list. With CBS_OWNERDRAWFIXED the
// parent measures the items and draws those of the list.
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"

namespace WinLayer {

namespace {

// One list entry: its text as given to CB_ADDSTRING or CB_INSERTSTRING, and the value of
// CB_SETITEMDATA and CB_GETITEMDATA, which is 0 until set.
struct ComboItem {
  std::string text;
  ULONG_PTR data = 0;
};

// The record of one combo window. The items and current hold the list and the selection, and the
// QComboBox only mirrors them. Insert, Remove and ShowSelection copy each change into the box with
// its signals blocked, so these changes raise no activated signal and no notice to the parent.
struct ComboControl : NativeControl {
  using NativeControl::NativeControl;
  bool editable = false;
  bool ownerDraw = false;
  std::vector<ComboItem> items;
  // Index into items of the selected entry, or -1 when nothing is selected.
  int current = -1;
  // The height of one list row and of the selection field; Measure sets both.
  int itemHeight = 16;
  int fieldHeight = 16;
  // The height the window was given; the dropped list gets what is left after the closed field.
  int droppedHeight = 0;

  QComboBox* Box() const { return static_cast<QComboBox*>(widget.data()); }
  // The height the window itself keeps: field plus 6, e.g. a field of 16 gives 22.
  int ClosedHeight() const { return fieldHeight + 6; }
  // The cast to size_t turns a negative index into a huge one, so -1 fails along with indexes past
  // the end.
  bool Valid(WPARAM index) const { return static_cast<size_t>(index) < items.size(); }

  // setCurrentIndex(-1) clears the box. An editable box also has its edit field set to the
  // selected item's text.
  void ShowSelection() {
    if (QComboBox* box = Box()) {
      const QSignalBlocker quiet(box);
      box->setCurrentIndex(current);
      if (editable && current >= 0) box->setEditText(FromAnsi(items[current].text));
    }
  }
  // Visible rows are the dropped height less the closed height, divided by the row height, and at
  // least 1. For example 150 less 22 is 128, and 128 / 16 gives 8 rows. A dropped height of 0 goes
  // negative and gives 1 row, and an itemHeight of 0 cannot divide by zero.
  void ShowDroppedHeight() {
    if (QComboBox* box = Box())
      box->setMaxVisibleItems(
          std::max(1, (droppedHeight - ClosedHeight()) / std::max(1, itemHeight)));
  }
  // An index below 0 or past the end appends, so CB_ADDSTRING passes -1. A null text inserts an
  // empty entry. The answer is the index actually used.
  int Insert(int index, const char* text) {
    if (index < 0 || index > static_cast<int>(items.size())) index = static_cast<int>(items.size());
    items.insert(items.begin() + index, ComboItem{text ? text : "", 0});
    // Keeps the same entry selected: with current 2, an insert at 2 moves the selection to 3. A
    // current of -1 never moves.
    if (current >= index) ++current;
    if (QComboBox* box = Box()) {
      const QSignalBlocker quiet(box);
      box->insertItem(index, FromAnsi(items[index].text));
    }
    ShowSelection();
    return index;
  }
  // The index must be valid; the callers check it. Removing the selected entry clears the
  // selection, and later selections move up by one.
  void Remove(int index) {
    items.erase(items.begin() + index);
    if (current == index)
      current = -1;
    else if (current > index)
      --current;
    if (QComboBox* box = Box()) {
      const QSignalBlocker quiet(box);
      box->removeItem(index);
    }
    ShowSelection();
  }
};

// Lets the parent draw the item into a bitmap of the item's size, then shows the bitmap.
bool DrawByOwner(HWND combo, QPainter* painter, const QStyleOptionViewItem& option, int row) {
  // The answer is false when the delegate should paint the row itself: no record, a bad row, or no
  // DC or bitmap. An empty rectangle counts as drawn, because there is nothing to paint.
  ComboControl* c = ControlOf<ComboControl>(combo);
  if (!c || !c->Valid(row)) return false;
  const int w = option.rect.width(), h = option.rect.height();
  if (w <= 0 || h <= 0) return true;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height makes the DIB top-down, so row y of bits is row y of the image that is read
  // back below.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dc || !bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    if (dc) DeleteDC(dc);
    return false;
  }
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HGDIOBJ oldFont = c->font ? SelectObject(dc, c->font) : nullptr;
  RECT all{0, 0, w, h};
  // The parent draws onto white, so pixels it leaves untouched show white.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  UINT state = 0;
  if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
  if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
  const UINT id = static_cast<UINT>(GetWindowLongPtrA(combo, GWLP_ID));
  // The fields in order are control type, id, item, action, state, window, DC, rectangle and the
  // item's data value.
  DRAWITEMSTRUCT item{ODT_COMBOBOX, id,  static_cast<UINT>(row), ODA_DRAWENTIRE, state, combo,
                      dc,           all, c->items[row].data};
  // A nonzero answer from the parent means it drew the item; a zero answer lets the default
  // painting show the text. GdiFlush finishes any pending drawing before the bits are read.
  const bool drawn = SendToParent(combo, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&item)) != 0;
  GdiFlush();
  if (drawn) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
      auto* to = reinterpret_cast<uint32_t*>(image.scanLine(y));
      const auto* from = static_cast<const uint32_t*>(bits) + size_t(y) * w;
      // Format_RGB32 wants the top byte 0xFF, so each pixel is made opaque whatever the drawing
      // left there.
      for (int x = 0; x < w; ++x) to[x] = from[x] | 0xFF000000u;
    }
    painter->drawImage(option.rect.topLeft(), image);
  }
  if (oldFont) SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return drawn;
}

// Installed only with CBS_OWNERDRAWFIXED. It keeps the window handle and looks the record up for
// each row, so rows are painted by the toolkit once the record is gone. Every row takes itemHeight
// from Measure.
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawDelegate(HWND combo, QObject* parent) : QStyledItemDelegate(parent), fCombo(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!DrawByOwner(fCombo, painter, option, index.row()))
      QStyledItemDelegate::paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (ComboControl* c = ControlOf<ComboControl>(fCombo)) size.setHeight(c->itemHeight);
    return size;
  }

 private:
  const HWND fCombo;
};

// Natural height is the font's line height plus 2, or 13 without a widget. With owner drawing the
// parent is asked twice with WM_MEASUREITEM, each time starting from natural: item -1 sets the
// field height and item 0 sets the row height. Answers below 1 become 1.
void Measure(ComboControl& c, HWND window) {
  int natural = 13;
  if (c.Box()) natural = c.Box()->fontMetrics().height() + 2;
  c.itemHeight = c.fieldHeight = natural;
  if (!c.ownerDraw) return;
  const UINT id = static_cast<UINT>(GetWindowLongPtrA(window, GWLP_ID));
  for (UINT item : {static_cast<UINT>(-1), 0u}) {
    MEASUREITEMSTRUCT m{ODT_COMBOBOX, id, item, 0, static_cast<UINT>(natural), 0};
    SendToParent(window, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&m));
    (item == 0 ? c.itemHeight : c.fieldHeight) = std::max<int>(1, m.itemHeight);
  }
}

// The user picked a row in the list: it becomes current before the parent hears CBN_SELCHANGE, so
// CB_GETCURSEL inside the handler already sees it.
void OnActivated(HWND window, int index) {
  ComboControl* c = ControlOf<ComboControl>(window);
  if (!c || !c->Valid(index)) return;
  c->current = index;
  NotifyParent(window, CBN_SELCHANGE);
}

// The parent's handling of CBN_EDITUPDATE may destroy the window, so the record is checked again
// before CBN_EDITCHANGE.
void OnEdited(HWND window) {
  if (!ControlOf<ComboControl>(window)) return;
  NotifyParent(window, CBN_EDITUPDATE);
  if (ControlOf<ComboControl>(window)) NotifyParent(window, CBN_EDITCHANGE);
}

// The widget of the combo box under a client point: its edit field or the box.
QWidget* TargetAt(ComboControl& c, LPARAM lParam) {
  QComboBox* box = c.Box();
  if (!box) return nullptr;
  QLineEdit* edit = box->lineEdit();
  const QPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (edit && edit->geometry().contains(p)) return edit;
  return box;
}

// Backspace (8) goes as Key_Backspace with no text. Any other byte goes as a key press carrying
// its character converted from ANSI. The event is handed straight to the widget, not queued.
void SendText(QWidget* target, BYTE ch) {
  if (!target) return;
  char text[2] = {static_cast<char>(ch), 0};
  const int key = ch == 8 ? Qt::Key_Backspace : Qt::Key_unknown;
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, ch == 8 ? QString() : FromAnsi(text));
  static_cast<QObject*>(target)->event(&event);
}

// Writes the text and its terminator, so the buffer needs size + 1 bytes. The answer is the length
// without the terminator, and a null buffer only asks for it.
LRESULT CopyText(const std::string& text, LPARAM buffer) {
  if (buffer) memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

}  // namespace

// Messages before WM_CREATE, or after the record is gone, get only the default handling.
LRESULT ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* c = ControlOf<ComboControl>(window);
  LRESULT result = 0;
  if (!c && message != WM_CREATE) return DefWindowProcA(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // The record is adopted before the parent is asked to measure, so messages sent back to this
      // window meanwhile find it.
      auto made = std::make_unique<ComboControl>(window);
      c = made.get();
      AdoptControl(std::move(made));
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
      // The low two style bits choose the kind; only CBS_DROPDOWNLIST has no edit field.
      c->editable = (style & 3) != CBS_DROPDOWNLIST;
      c->ownerDraw = (style & CBS_OWNERDRAWFIXED) != 0;
      // The creation height becomes the dropped-list height, and the window is then shrunk to the
      // closed height.
      c->droppedHeight = cs ? cs->cy : 0;
      auto* box = new QComboBox;
      box->setEditable(c->editable);
      // Enter in the edit field must not add entries, since the list belongs to the record.
      box->setInsertPolicy(QComboBox::NoInsert);
      if (AttachWidget(*c, box, {box->lineEdit()})) {
        if (c->ownerDraw) box->setItemDelegate(new OwnerDrawDelegate(window, box));
        QObject::connect(box, &QComboBox::activated, box,
                         [window](int index) { OnActivated(window, index); });
        if (QLineEdit* edit = box->lineEdit())
          QObject::connect(edit, &QLineEdit::textEdited, edit, [window] { OnEdited(window); });
      }
      Measure(*c, window);
      c->ShowDroppedHeight();
      RECT r;
      GetWindowRect(window, &r);
      SetWindowPos(window, nullptr, 0, 0, r.right - r.left, c->ClosedHeight(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
      return 0;
    }
    // Each size change is forced to the closed height, and a taller one becomes the list height.
    // For example cy 200 with a field of 16 keeps the window at 22 and shows (200 - 22) / 16 = 11
    // rows.
    case WM_WINDOWPOSCHANGING: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!(wp->flags & SWP_NOSIZE)) {
        // A height no taller than the field leaves the list as it was.
        if (wp->cy > c->ClosedHeight()) c->droppedHeight = wp->cy;
        wp->cy = c->ClosedHeight();
        c->ShowDroppedHeight();
      }
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (message == WM_LBUTTONDOWN && GetFocus() != window) SetFocus(window);
      // SetFocus sends focus notices that the parent may answer by destroying the window, so the
      // record is fetched again.
      if ((c = ControlOf<ComboControl>(window)))
        InjectMouse(window, TargetAt(*c, lParam), message, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      // In an editable box the caret and delete keys go to the edit field; other keys, such as up
      // and down, go to the box.
      if (c->editable && c->Box() &&
          (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_HOME || wParam == VK_END ||
           wParam == VK_DELETE))
        InjectKey(c->Box()->lineEdit(), static_cast<int>(wParam), true);
      else
        InjectKey(c->Box(), static_cast<int>(wParam), true);
      return 0;
    case WM_CHAR: {
      const BYTE ch = static_cast<BYTE>(wParam);
      // An editable box takes printable characters and backspace in its edit field. A drop-down
      // list passes printable characters to the box. Other control characters are dropped.
      if (c->editable && c->Box() && (ch >= 32 || ch == 8))
        SendText(c->Box()->lineEdit(), ch);
      else if (!c->editable && ch >= 32)
        SendText(c->Box(), ch);
      return 0;
    }
    case WM_SETFOCUS:
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, CBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS | (c->editable ? DLGC_HASSETSEL : 0);
    case WM_SETTEXT:
      result = DefWindowProcA(window, message, wParam, lParam);
      // The window text is stored by the default handling. An editable box also shows it in the
      // field; a drop-down list shows only its selection.
      if (c->editable && c->Box()) {
        const QSignalBlocker quiet(c->Box());
        c->Box()->setEditText(FromAnsi(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""));
      }
      return result;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      std::string text;
      // The text comes from the edit field, or from the selected entry, or is empty. WM_GETTEXT
      // copies at most wParam - 1 bytes: "Hello" with wParam 4 copies "Hel" and answers 3.
      if (c->editable && c->Box())
        text = ToAnsi(c->Box()->currentText());
      else if (c->current >= 0)
        text = c->items[c->current].text;
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
      if (wParam == 0 || !lParam) return 0;
      text.resize(std::min<size_t>(text.size(), wParam - 1));
      return CopyText(text, lParam);
    }
    case EM_SETSEL:
    case CB_SETEDITSEL:
      if (c->editable && c->Box() && c->Box()->lineEdit()) {
        QLineEdit* edit = c->Box()->lineEdit();
        // EM_SETSEL gives start and end in wParam and lParam, and CB_SETEDITSEL gives them in
        // lParam's low and high words. A negative start clears the selection. A negative or too
        // large end means the end of the text, and the start is capped at the length.
        int start = message == EM_SETSEL ? static_cast<int>(wParam) : GET_X_LPARAM(lParam);
        int end = message == EM_SETSEL ? static_cast<int>(lParam) : GET_Y_LPARAM(lParam);
        const int length = static_cast<int>(edit->text().size());
        if (start < 0) {
          edit->deselect();
          return TRUE;
        }
        if (end < 0 || end > length) end = length;
        start = std::min(start, length);
        edit->setSelection(start, end - start);
        return TRUE;
      }
      return CB_ERR;
    case CB_LIMITTEXT:
      if (c->Box() && c->Box()->lineEdit())
        c->Box()->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
      return TRUE;
    case CB_ADDSTRING:
      return c->Insert(-1, reinterpret_cast<LPCSTR>(lParam));
    case CB_INSERTSTRING:
      return c->Insert(static_cast<int>(wParam), reinterpret_cast<LPCSTR>(lParam));
    case CB_DELETESTRING:
      if (!c->Valid(wParam)) return CB_ERR;
      c->Remove(static_cast<int>(wParam));
      // The answer is the count of entries left.
      return static_cast<LRESULT>(c->items.size());
    case CB_RESETCONTENT:
      while (!c->items.empty()) c->Remove(static_cast<int>(c->items.size()) - 1);
      return CB_OKAY;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(c->items.size());
    case CB_GETCURSEL:
      return c->current;
    case CB_SETCURSEL:
      // An invalid index, -1 included, clears the selection and answers CB_ERR.
      c->current = c->Valid(wParam) ? static_cast<int>(wParam) : -1;
      c->ShowSelection();
      return c->current >= 0 ? c->current : CB_ERR;
    case CB_GETLBTEXT:
      return c->Valid(wParam) ? CopyText(c->items[wParam].text, lParam) : CB_ERR;
    case CB_GETLBTEXTLEN:
      return c->Valid(wParam) ? static_cast<LRESULT>(c->items[wParam].text.size()) : CB_ERR;
    case CB_GETITEMDATA:
      return c->Valid(wParam) ? static_cast<LRESULT>(c->items[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (!c->Valid(wParam)) return CB_ERR;
      c->items[wParam].data = static_cast<ULONG_PTR>(lParam);
      return TRUE;
    case CB_GETITEMHEIGHT:
      // -1 asks for the field height; any other index asks for the row height.
      return static_cast<int>(wParam) == -1 ? c->fieldHeight : c->itemHeight;
    case CB_SHOWDROPDOWN:
      if (c->Box()) {
        if (wParam)
          c->Box()->showPopup();
        else
          c->Box()->hidePopup();
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      // The list counts as dropped while its popup view is visible.
      return c->Box() && c->Box()->view() && c->Box()->view()->isVisible();
    default:
      // Other messages go to the handling shared by the native controls, and then to the default
      // handling.
      if (HandleCommonMessage(c, message, wParam, lParam, &result)) return result;
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace WinLayer
