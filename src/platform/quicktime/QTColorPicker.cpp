#include "platform/quicktime/QTColorPicker.h"

#include <QApplication>
#include <QColorDialog>

#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

Boolean GetColor(Point, ConstStr255Param prompt, const RGBColor* in, RGBColor* out) {
  PlatformInitialize(0, nullptr);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  std::string title;
  if (prompt) title.assign(reinterpret_cast<const char*>(prompt + 1), prompt[0]);
  QColorDialog dialog;
  dialog.setWindowTitle(PlatformFromWindows1252(title.c_str()));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (in) dialog.setCurrentColor(QColor::fromRgba64(in->red, in->green, in->blue));
  if (dialog.exec() != QDialog::Accepted) return false;
  const QRgba64 c = dialog.currentColor().rgba64();
  if (out) *out = RGBColor{c.red(), c.green(), c.blue()};
  return true;
}
