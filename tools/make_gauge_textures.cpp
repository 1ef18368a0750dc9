// Writes the spaceship's gauge pictures (string list 10142, items 1 to 4): an empty gauge frame
// and the filled speed, throttle and accelerating-throttle bars, 236 x 14 pixels each, so that
// the cockpit draws them 1:1 under its 240-pixel box.
//
//   make_gauge_textures <folder> <speed bar> <frame> <throttle bar> <accelerating bar>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <cstdio>

namespace {

constexpr int kWidth = 236, kHeight = 14;

QImage Blank() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A rounded outline with a faint inside, ticks every tenth of the width.
QImage Frame() {
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(150, 170, 190), 1));
  p.setBrush(QColor(20, 30, 45, 120));
  p.drawRoundedRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1), 4, 4);
  p.setPen(QPen(QColor(110, 130, 150), 1));
  for (int i = 1; i < 10; ++i) {
    const double x = i * (kWidth - 1) / 10.0 + 0.5;
    p.drawLine(QPointF(x, kHeight - 4), QPointF(x, kHeight - 1));
  }
  return image;
}

// A bar filling the frame's inside with a gradient along its length.
QImage Bar(QColor start, QColor middle, QColor end) {
  QImage image = Blank();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient along(0, 0, kWidth, 0);
  along.setColorAt(0, start);
  along.setColorAt(0.5, middle);
  along.setColorAt(1, end);
  p.setPen(Qt::NoPen);
  p.setBrush(along);
  p.drawRoundedRect(QRectF(2, 2, kWidth - 4, kHeight - 4), 3, 3);
  // A highlight along the top edge.
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawRect(QRectF(3, 3, kWidth - 6, 2));
  return image;
}

bool Save(const QImage& image, const char* folder, const char* name) {
  const QString path = QString::fromUtf8(folder) + "/" + QString::fromUtf8(name);
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "make_gauge_textures: cannot write %s\n", path.toUtf8().constData());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: make_gauge_textures <folder> <speed> <frame> <throttle> <accel>\n");
    return 2;
  }
  const char* folder = argv[1];
  bool ok =
      Save(Bar(QColor(40, 170, 90), QColor(220, 200, 60), QColor(230, 70, 50)), folder, argv[2]);
  ok = Save(Frame(), folder, argv[3]) && ok;
  ok = Save(Bar(QColor(40, 90, 200), QColor(70, 140, 230), QColor(110, 190, 255)), folder,
            argv[4]) &&
       ok;
  ok = Save(Bar(QColor(200, 110, 30), QColor(240, 160, 40), QColor(255, 210, 80)), folder,
            argv[5]) &&
       ok;
  return ok ? 0 : 1;
}
