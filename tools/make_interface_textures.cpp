// Writes the interface images of the textures folder: the themed button strip (seven looks of
// five 10-pixel slices), the header, tab and frame strips (seven looks of five 5-pixel slices),
// the small button strip (six 13-pixel frames), check marks, panels, disclosure marks, and the
// pictures the test layouts name.
//
//   make_interface_textures <folder>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cstdio>
#include <functional>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const struct {
    const char* name;
    QImage image;
  } files[] = {
      {"ChoiceButtonStrip.png", Strip(10, 20, kButtonLooks)},
      {"HeadingButtonStrip.png", Strip(10, 18, kButtonLooks)},
      {"HeadingBarActive.png", HeadingBar(true)},
      {"HeadingBarInactive.png", HeadingBar(false)},
      {"PopupIcon.png", PopupIcon()},
      {"HeaderStrip.png", Strip(5, 20, kHeaderLooks)},
      {"TabStrip.png", Strip(5, 20, kHeaderLooks)},
      {"FrameStrip.png", Strip(5, 20, kButtonLooks)},
      {"VerticalTabStrip.png", VerticalStrip(5, 19, kSideTabLooks)},
      {"DividerHorizontal.png", Divider(false, false)},
      {"DividerVertical.png", Divider(true, false)},
      {"DividerHorizontalAlt.png", Divider(false, true)},
      {"DividerVerticalAlt.png", Divider(true, true)},
      {"ButtonStrip.png", SmallButtons()},
      {"CheckMarkOn.png", CheckMark(true)},
      {"CheckMarkOff.png", CheckMark(false)},
      {"PanelActive.png", Panel(true)},
      {"PanelInactive.png", Panel(false)},
      {"DisclosureOpen.png", Disclosure(true)},
      {"DisclosureClosed.png", Disclosure(false)},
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
