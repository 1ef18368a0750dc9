// Writes the interface images of the textures folder: the header, tab and frame strips (seven
// looks of five 5-pixel slices), the small button strip (six 13-pixel frames), check marks,
// panels, disclosure marks, and the pictures the test layouts name. With --theme it writes the
// factory theme instead (its description and its 27 images, named by the resource file) and
// the 29 Moon phase pictures of the interface texture set.
//
//   make_interface_textures <folder>
//   make_interface_textures --theme <resource file> <data folder>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "application/TProduct.h"
#include "application/TThemeManager.h"
#include "framework/core/LString.h"
#include "platform/quicktime/QTResources.h"
#include "utilities/TValueList.h"

namespace {

QColor Mix(QColor a, QColor b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// One look of a strip: slices of `slice` pixels in the order alternate start, end, start,
// middle, alternate end. Ends are rounded (start and end caps) or square (alternate caps).
void DrawLook(QImage& image, int x0, int slice, int height, QColor top, QColor bottom,
              QColor edge) {
  for (int s = 0; s < 5; ++s) {
    const int left = x0 + s * slice;
    for (int y = 0; y < height; ++y) {
      const QColor fill = Mix(top, bottom, height > 1 ? double(y) / (height - 1) : 0);
      for (int x = 0; x < slice; ++x) image.setPixelColor(left + x, y, fill);
    }
    for (int x = 0; x < slice; ++x) {
      image.setPixelColor(left + x, 0, edge);
      image.setPixelColor(left + x, height - 1, edge);
    }
    const bool startCap = s == 0 || s == 2, endCap = s == 1 || s == 4;
    const bool rounded = s == 1 || s == 2;
    if (startCap || endCap) {
      const int edgeX = startCap ? left : left + slice - 1;
      for (int y = 0; y < height; ++y) image.setPixelColor(edgeX, y, edge);
      if (rounded) {
        // Clear the two outer corner pixels of each end.
        const int inner = startCap ? edgeX + 1 : edgeX - 1;
        for (int y : {0, height - 1}) image.setPixelColor(edgeX, y, Qt::transparent);
        for (int y : {1, height - 2}) image.setPixelColor(edgeX, y, Qt::transparent);
        for (int y : {0, height - 1}) image.setPixelColor(inner, y, Qt::transparent);
        for (int y : {1, height - 2}) image.setPixelColor(inner, y, edge);
        for (int y = 2; y < height - 2; ++y) image.setPixelColor(edgeX, y, edge);
      }
    }
  }
}

struct Look {
  QColor top, bottom, edge;
};

QImage Strip(int slice, int height, const Look (&looks)[7]) {
  QImage image(7 * 5 * slice, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int n = 0; n < 7; ++n)
    DrawLook(image, n * 5 * slice, slice, height, looks[n].top, looks[n].bottom, looks[n].edge);
  return image;
}

// Normal off, normal on, dimmed off, dimmed on, pressed off, pressed on, hover.
const Look kButtonLooks[7] = {
    {QColor(250, 250, 252), QColor(214, 217, 224), QColor(122, 128, 140)},
    {QColor(150, 190, 240), QColor(70, 120, 200), QColor(40, 70, 130)},
    {QColor(240, 240, 240), QColor(228, 228, 228), QColor(180, 180, 180)},
    {QColor(200, 214, 232), QColor(178, 194, 218), QColor(150, 160, 180)},
    {QColor(190, 194, 202), QColor(220, 223, 230), QColor(100, 105, 115)},
    {QColor(60, 105, 180), QColor(100, 150, 220), QColor(30, 55, 110)},
    {QColor(255, 255, 255), QColor(200, 222, 250), QColor(90, 130, 200)},
};

const Look kHeaderLooks[7] = {
    {QColor(236, 238, 242), QColor(214, 218, 226), QColor(150, 156, 168)},
    {QColor(210, 224, 244), QColor(180, 200, 232), QColor(110, 130, 170)},
    {QColor(244, 244, 246), QColor(230, 231, 234), QColor(170, 172, 178)},
    {QColor(226, 232, 242), QColor(206, 216, 232), QColor(150, 160, 180)},
    {QColor(200, 204, 212), QColor(222, 225, 232), QColor(120, 126, 138)},
    {QColor(170, 190, 224), QColor(200, 214, 238), QColor(100, 120, 160)},
    {QColor(248, 250, 255), QColor(218, 230, 248), QColor(110, 140, 190)},
};

// The small button strip: six 13 x 13 frames (off inactive and active, on, pressed).
QImage SmallButtons() {
  QImage image(6 * 13, 13, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int n = 0; n < 6; ++n) {
    const Look& l = kButtonLooks[n];
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) {
        const bool border = x == 0 || y == 0 || x == 12 || y == 12;
        image.setPixelColor(n * 13 + x, y, border ? l.edge : Mix(l.top, l.bottom, y / 12.0));
      }
  }
  return image;
}

QImage Painted(int width, int height, const std::function<void(QPainter&)>& draw) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return image;
}

QImage CheckMark(bool checked) {
  return Painted(12, 12, [checked](QPainter& p) {
    p.setPen(QColor(110, 116, 128));
    p.setBrush(QColor(252, 252, 252));
    p.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
    if (!checked) return;
    p.setPen(QPen(QColor(30, 70, 150), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(2.5, 6.0);
    tick.lineTo(5.0, 8.5);
    tick.lineTo(9.5, 3.0);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  });
}

QImage Panel(bool active) {
  return Painted(16, 16, [active](QPainter& p) {
    p.setPen(active ? QColor(90, 120, 170) : QColor(150, 150, 150));
    p.setBrush(active ? QColor(210, 224, 246) : QColor(232, 232, 232));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  });
}

QImage Disclosure(bool open) {
  return Painted(9, 9, [open](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 76, 90));
    QPolygonF shape;
    if (open)
      shape << QPointF(0.5, 2) << QPointF(8.5, 2) << QPointF(4.5, 7.5);
    else
      shape << QPointF(2, 0.5) << QPointF(7.5, 4.5) << QPointF(2, 8.5);
    p.drawPolygon(shape);
  });
}

// The outline rows' disclosure triangle: pointing right when closed, down when open; darker
// and nudged when pressed.
QImage Triangle(bool open, bool pressed) {
  return Painted(12, 12, [open, pressed](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(20, 40, 90) : QColor(84, 92, 110));
    const double d = pressed ? 0.5 : 0;
    QPolygonF shape;
    if (open)
      shape << QPointF(1.5 + d, 3.5 + d) << QPointF(10.5 + d, 3.5 + d) << QPointF(6 + d, 9.5 + d);
    else
      shape << QPointF(3.5 + d, 1.5 + d) << QPointF(9.5 + d, 6 + d) << QPointF(3.5 + d, 10.5 + d);
    p.drawPolygon(shape);
  });
}

// The heading bar of the browsers' group headings, stretched across the row: a soft blue
// gradient with a darker bottom line when active, grey when inactive.
QImage HeadingBar(bool active) {
  QImage image(8, 22, QImage::Format_ARGB32);
  const QColor top = active ? QColor(206, 216, 232) : QColor(224, 224, 226);
  const QColor bottom = active ? QColor(176, 190, 214) : QColor(204, 204, 208);
  const QColor line = active ? QColor(132, 146, 172) : QColor(168, 168, 172);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 8; ++x)
      image.setPixelColor(x, y, y == 21 ? line : Mix(top, bottom, y / 20.0));
  return image;
}

// The headings' pop-up icon: a small downward triangle in a round button.
QImage PopupIcon() {
  return Painted(14, 14, [](QPainter& p) {
    p.setPen(QColor(110, 124, 150));
    p.setBrush(QColor(240, 243, 248));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 68, 84));
    QPolygonF shape;
    shape << QPointF(3.5, 5) << QPointF(10.5, 5) << QPointF(7, 9.5);
    p.drawPolygon(shape);
  });
}

// A test picture: a rounded square of the colour with a darker ring, and a white disc when on.
QImage Picture(int width, int height, QColor colour, bool mark) {
  return Painted(width, height, [=](QPainter& p) {
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    if (mark) {
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(width / 2.0, height / 2.0), width / 5.0, height / 5.0);
    }
  });
}

// A two-frame icon strip: an off frame (hollow ring) and an on frame (filled disc).
QImage IconStrip(int frame, int height) {
  return Painted(2 * frame, height, [=](QPainter& p) {
    p.setPen(QPen(QColor(50, 60, 80), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(frame / 2.0, height / 2.0), frame / 2.0 - 2, height / 2.0 - 2);
    p.setBrush(QColor(40, 90, 190));
    p.drawEllipse(QPointF(frame * 1.5, height / 2.0), frame / 2.0 - 2, height / 2.0 - 2);
  });
}

// The side pane's tabs: a strip of 5-pixel slices one under another, 19 pixels wide (the tab's
// width), the caps at the top and bottom. An unselected tab is drawn with the normal-on group
// (3) of the frame mapping, the selected one with group 1.
const Look kSideTabLooks[7] = {
    {QColor(236, 238, 242), QColor(214, 218, 226), QColor(150, 156, 168)},
    {QColor(255, 255, 255), QColor(236, 242, 252), QColor(110, 130, 170)},
    {QColor(244, 244, 246), QColor(230, 231, 234), QColor(170, 172, 178)},
    {QColor(232, 234, 238), QColor(206, 210, 218), QColor(140, 146, 158)},
    {QColor(200, 204, 212), QColor(222, 225, 232), QColor(120, 126, 138)},
    {QColor(170, 190, 224), QColor(200, 214, 238), QColor(100, 120, 160)},
    {QColor(248, 250, 255), QColor(218, 230, 248), QColor(110, 140, 190)},
};

QImage VerticalStrip(int slice, int width, const Look (&looks)[7]) {
  // The horizontal strip turned so that its slices lie one under another.
  return Strip(slice, width, looks).transformed(QTransform().rotate(90)).mirrored(true, false);
}

// The divider bars, stretched over the bar's frame: a light band with darker edges along the
// bar's length; the alternate look is darker.
QImage Divider(bool vertical, bool alternate) {
  const int length = 32, thickness = 8;
  QImage image(vertical ? thickness : length, vertical ? length : thickness, QImage::Format_ARGB32);
  const QColor light = alternate ? QColor(196, 200, 208) : QColor(232, 234, 238);
  const QColor dark = alternate ? QColor(150, 156, 166) : QColor(186, 190, 198);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int across = vertical ? x : y;
      const bool edge = across == 0 || across == thickness - 1;
      image.setPixelColor(x, y, edge ? dark : Mix(light, dark, across / double(thickness * 2)));
    }
  return image;
}

// ---- The factory theme: dark, legible, with red-light variants for night vision ----------

// The night-vision variant of a picture: its brightness in red.
QImage RedLight(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const QColor c = out.pixelColor(x, y);
      const int v = std::max({c.red(), c.green(), c.blue()});
      out.setPixelColor(x, y, QColor(v, v / 10, v / 12, c.alpha()));
    }
  return out;
}

// The read-out box: a dark sunken glass with a light rim, 26 pixels high; caps of 8 pixels,
// a middle of 4 stretched between them, the right cap with the menu arrow 22 pixels wide.
constexpr int kReadoutHeight = 26;
const QColor kReadoutTop(14, 20, 32), kReadoutBottom(30, 40, 58), kReadoutRim(96, 112, 140);
const QColor kReadoutShade(6, 8, 14);

QImage ReadoutPart(int width, bool leftCap, bool rightCap, bool arrow, bool night) {
  QImage image(width, kReadoutHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < kReadoutHeight; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixelColor(x, y, Mix(kReadoutTop, kReadoutBottom, y / double(kReadoutHeight - 1)));
  for (int x = 0; x < width; ++x) {
    image.setPixelColor(x, 0, kReadoutShade);
    image.setPixelColor(x, kReadoutHeight - 1, kReadoutRim);
  }
  if (leftCap || rightCap) {
    const int edge = leftCap ? 0 : width - 1;
    for (int y = 0; y < kReadoutHeight; ++y) image.setPixelColor(edge, y, leftCap ? kReadoutShade : kReadoutRim);
    for (int y : {0, kReadoutHeight - 1}) image.setPixelColor(edge, y, Qt::transparent);
  }
  if (arrow) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 72, 96), 1));
    p.drawLine(QPointF(width - 19.5, 4), QPointF(width - 19.5, kReadoutHeight - 4));
    p.setPen(Qt::NoPen);
    p.setBrush(night ? QColor(220, 40, 30) : QColor(200, 214, 238));
    QPolygonF shape;
    const double cx = width - 10.5, cy = kReadoutHeight / 2.0 + 1;
    shape << QPointF(cx - 4.5, cy - 2.5) << QPointF(cx + 4.5, cy - 2.5) << QPointF(cx, cy + 3);
    p.drawPolygon(shape);
  }
  return image;
}

// Seven-segment digits: cells of `cell` pixels (0 to 9, then a blank space cell), lit in the
// colour, unlit segments faintly visible.
QImage Digits(int cell, int height, QColor lit, QColor unlit) {
  static const int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  QImage image(11 * cell, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  const double w = cell - 3, t = std::max(1.0, cell / 6.0), h = (height - 3) / 2.0;
  for (int d = 0; d <= 10; ++d) {
    const double x = d * cell + 1.5, y = 1.5;
    const int on = d < 10 ? kSegments[d] : 0;
    // a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle
    const QRectF segments[7] = {{x + t, y, w - 2 * t, t},         {x + w - t, y + t, t, h - t},
                                {x + w - t, y + h + t / 2, t, h - t}, {x + t, y + 2 * h, w - 2 * t, t},
                                {x, y + h + t / 2, t, h - t},         {x, y + t, t, h - t},
                                {x + t, y + h, w - 2 * t, t}};
    for (int s = 0; s < 7; ++s) p.fillRect(segments[s], (on >> s) & 1 ? lit : unlit);
  }
  return image;
}

// The date decoration: two dots between fields on a faint bar.
QImage DateDecoration(bool night) {
  return Painted(12, 20, [night](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(night ? QColor(190, 30, 24) : QColor(150, 176, 220));
    p.drawEllipse(QPointF(6, 7), 1.6, 1.6);
    p.drawEllipse(QPointF(6, 14), 1.6, 1.6);
  });
}

// Tool icons in 18-pixel cells: pointer, hand, magnifier, measure, rotate, label.
QImage ToolIcons(bool active) {
  const int n = 6;
  return Painted(18 * n, 18, [active, n](QPainter& p) {
    const QColor ink = active ? QColor(255, 228, 140) : QColor(200, 210, 228);
    for (int i = 0; i < n; ++i) {
      p.save();
      p.translate(18 * i, 0);
      if (active) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(44, 60, 92));
        p.drawRoundedRect(QRectF(0.5, 0.5, 17, 17), 3, 3);
      }
      p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      switch (i) {
        case 0: {
          QPolygonF arrow;
          arrow << QPointF(5, 3) << QPointF(5, 14) << QPointF(8, 11) << QPointF(11, 15)
                << QPointF(12.5, 14) << QPointF(10, 10) << QPointF(14, 10);
          p.drawPolygon(arrow);
          break;
        }
        case 1:
          p.drawRoundedRect(QRectF(5, 7, 8, 8), 2, 2);
          for (int f = 0; f < 4; ++f) p.drawLine(QPointF(6 + f * 2, 7), QPointF(6 + f * 2, 3.5));
          break;
        case 2:
          p.drawEllipse(QPointF(7.5, 7.5), 4, 4);
          p.drawLine(QPointF(10.5, 10.5), QPointF(15, 15));
          break;
        case 3:
          p.drawLine(QPointF(3, 14), QPointF(15, 4));
          p.drawLine(QPointF(3, 11), QPointF(3, 16));
          p.drawLine(QPointF(15, 2), QPointF(15, 7));
          break;
        case 4:
          p.drawArc(QRectF(3.5, 3.5, 11, 11), 30 * 16, 280 * 16);
          p.drawLine(QPointF(14, 4), QPointF(14, 8));
          break;
        default:
          p.drawLine(QPointF(4, 4), QPointF(14, 4));
          p.drawLine(QPointF(9, 4), QPointF(9, 15));
          break;
      }
      p.restore();
    }
  });
}

// The selected row: a muted blue bar.
QImage SelectionBar() {
  QImage image(8, 18, QImage::Format_ARGB32);
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 8; ++x)
      image.setPixelColor(x, y, Mix(QColor(58, 84, 132), QColor(36, 56, 96), y / 17.0));
  return image;
}

// Behind the toolbars, drawn at its own size from the top-left: a night-blue gradient wide and
// tall enough for any window.
QImage ToolbarBackground() {
  QImage image(2560, 64, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const QColor c = Mix(QColor(40, 48, 64), QColor(20, 24, 34), std::min(1.0, y / 40.0));
    for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, c);
  }
  return image;
}

// Phase n of 29 (1 new, 15 full): the lit part of a 32-pixel disc as the lunation steps on.
QImage MoonPhase(int n) {
  const int size = 32;
  const double r = 14.5, c = size / 2.0;
  const double phase = 2 * M_PI * (n - 1) / 29.0;  // 0 new, pi full
  const double k = std::cos(phase);                 // terminator: x = k * half-width
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      if (dx * dx + dy * dy > r * r) continue;
      const double half = std::sqrt(r * r - dy * dy);
      // Waxing (first half of the lunation) lights the right side.
      const double u = (phase <= M_PI ? dx : -dx) / half;
      const bool lit = u > k;
      const double shade = 0.85 + 0.15 * (1 - (dx * dx + dy * dy) / (r * r));
      image.setPixelColor(x, y, lit ? QColor(int(236 * shade), int(232 * shade), int(214 * shade))
                                    : QColor(38, 40, 48));
    }
  return image;
}

bool Save(const QImage& image, const std::string& path) {
  if (image.save(QString::fromStdString(path), "PNG")) return true;
  std::fprintf(stderr, "make_interface_textures: cannot write %s\n", path.c_str());
  return false;
}

std::string Text(SInt16 list, SInt16 item) {
  return LStr255(list, item).ToStdString();
}

// The factory theme's colours: light field text on the dark read-outs, dark title text on the
// light choice buttons; each with a red variant that keeps night vision.
TTheme FactoryTheme() {
  TTheme theme;
  theme.fID = 1;
  theme.fName = LStr255("Night Sky");
  const QDColour normal[kThemeColourCount] = {{0x1111, 0x1111, 0x1111}, {0xFFFF, 0xFFFF, 0xFFFF},
                                              {0x0000, 0x0000, 0x0000}, {0xDCDC, 0xE4E4, 0xF4F4},
                                              {0xFFFF, 0xE0E0, 0x8C8C}, {0x1C1C, 0x1C1C, 0x2020}};
  const QDColour red[kThemeColourCount] = {{0x5555, 0x0000, 0x0000}, {0xFFFF, 0x4C4C, 0x4040},
                                           {0x6666, 0x0000, 0x0000}, {0xE6E6, 0x2828, 0x2020},
                                           {0xFFFF, 0x5050, 0x4040}, {0x5555, 0x0000, 0x0000}};
  for (int k = 0; k < kThemeColourCount; ++k) {
    theme.fColours[k] = normal[k];
    theme.fRedColours[k] = red[k];
  }
  theme.fBackdropTextColour = QDColour(0xE6E6, 0x2828, 0x2020);
  theme.fBackgroundColour = QDColour(0x1414, 0x1818, 0x2222);
  return theme;
}

int WriteTheme(const char* resourceFile, const char* dataFolder) {
  if (OpenResFileAtPath(resourceFile) == -1) {
    std::fprintf(stderr, "make_interface_textures: cannot open %s\n", resourceFile);
    return 1;
  }
  // The description's header line names the product: the reference edition's.
  std::unique_ptr<TProduct> product(MakeProductForLetter('p', 0));
  if (!TProduct::sProduct) TProduct::sProduct = product.get();
  const TTheme theme = FactoryTheme();
  const std::string folder = std::string(dataFolder) + "/" + Text(kThemeNamesList, kThemeFolderItem) +
                             "/" + Text(kThemeNamesList, kThemesSubfolderItem) + "/" +
                             theme.fName.ToStdString();
  const std::string moonFolder = std::string(dataFolder) + "/" + Text(10040, 4);
  if (!QDir().mkpath(QString::fromStdString(folder)) ||
      !QDir().mkpath(QString::fromStdString(moonFolder))) {
    std::fprintf(stderr, "make_interface_textures: cannot make %s\n", folder.c_str());
    return 1;
  }
  const QColor litDigit(220, 232, 255), unlitDigit(40, 50, 70, 160);
  const QColor focusDigit(255, 226, 140), unlitFocus(70, 60, 40, 160);
  const QImage large = Digits(13, 20, litDigit, unlitDigit);
  const QImage largeFocus = Digits(13, 20, focusDigit, unlitFocus);
  const QImage small = Digits(7, 11, litDigit, unlitDigit);
  const QImage smallFocus = Digits(7, 11, focusDigit, unlitFocus);
  const struct {
    SInt16 number;
    QImage image;
  } images[kThemeTextureCount] = {
      {0, Strip(10, 20, kButtonLooks)},
      {3, Divider(false, false)},
      {4, Divider(true, false)},
      {5, Divider(false, true)},
      {6, Divider(true, true)},
      {7, HeadingBar(true)},
      {8, HeadingBar(false)},
      {9, SelectionBar()},
      {10, Strip(5, 20, kHeaderLooks)},
      {11, PopupIcon()},
      {12, ReadoutPart(8, true, false, false, false)},
      {13, ReadoutPart(4, false, false, false, false)},
      {14, ReadoutPart(8, false, true, false, false)},
      {15, ReadoutPart(22, false, true, true, false)},
      {16, ReadoutPart(22, false, true, true, true)},
      {17, large},
      {18, largeFocus},
      {19, RedLight(large)},
      {20, RedLight(largeFocus)},
      {21, small},
      {22, smallFocus},
      {23, RedLight(small)},
      {24, RedLight(smallFocus)},
      {25, DateDecoration(false)},
      {26, DateDecoration(true)},
      {27, ToolIcons(false)},
      {28, ToolIcons(true)},
  };
  for (const auto& entry : images)
    if (!Save(entry.image,
              folder + "/" + Text(kThemeNamesList, TThemeManager::TextureItem(entry.number))))
      return 1;
  if (!Save(ToolbarBackground(), folder + "/" + Text(kThemeNamesList, kToolbarBackgroundItem)))
    return 1;
  TValueList list;
  theme.WriteToValueList(list);
  const std::string description = folder + "/" + Text(kThemeNamesList, kThemeDescriptionItem);
  std::remove(description.c_str());
  if (list.SaveToFile(LFile(description)) != 0) {
    std::fprintf(stderr, "make_interface_textures: cannot write %s\n", description.c_str());
    return 1;
  }
  for (int n = 1; n <= 29; ++n)
    if (!Save(MoonPhase(n), moonFolder + "/" + Text(10040, 3) + std::to_string(n) + ".png"))
      return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--theme") == 0) return WriteTheme(argv[2], argv[3]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder> | --theme <resource file> <data folder>\n", argv[0]);
    return 2;
  }
  const struct {
    const char* name;
    QImage image;
  } files[] = {
      {"HeadingButtonStrip.png", Strip(10, 18, kButtonLooks)},
      {"HeaderStrip.png", Strip(5, 20, kHeaderLooks)},
      {"TabStrip.png", Strip(5, 20, kHeaderLooks)},
      {"FrameStrip.png", Strip(5, 20, kButtonLooks)},
      {"VerticalTabStrip.png", VerticalStrip(5, 19, kSideTabLooks)},
      {"ButtonStrip.png", SmallButtons()},
      {"CheckMarkOn.png", CheckMark(true)},
      {"CheckMarkOff.png", CheckMark(false)},
      {"PanelActive.png", Panel(true)},
      {"PanelInactive.png", Panel(false)},
      {"DisclosureOpen.png", Disclosure(true)},
      {"DisclosureClosed.png", Disclosure(false)},
      {"TriangleClosed.png", Triangle(false, false)},
      {"TriangleOpen.png", Triangle(true, false)},
      {"TriangleClosedPressed.png", Triangle(false, true)},
      {"TriangleOpenPressed.png", Triangle(true, true)},
      {"TestButtonNormal.png", Picture(24, 24, QColor(90, 150, 220), false)},
      {"TestButtonPressed.png", Picture(24, 24, QColor(40, 80, 160), true)},
      {"TestButtonDimmed.png", Picture(24, 24, QColor(190, 200, 214), false)},
      {"TestButtonLarge.png", Picture(64, 64, QColor(220, 120, 60), true)},
      {"TestCheckOn.png", Picture(16, 16, QColor(60, 160, 90), true)},
      {"TestCheckOff.png", Picture(16, 16, QColor(200, 205, 210), false)},
      {"TestIconStrip.png", IconStrip(16, 16)},
      {"TestIconSmall.png", Picture(10, 10, QColor(200, 60, 60), false)},
  };
  for (const auto& f : files) {
    const std::string path = std::string(argv[1]) + "/" + f.name;
    if (!f.image.save(QString::fromStdString(path), "PNG")) {
      std::fprintf(stderr, "make_interface_textures: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
