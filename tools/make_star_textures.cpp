// Writes the three star sprites of the default star image set: soft radial discs, near white,
// whose brightness falls smoothly to black at the rim. The sprites' average colour sets how much
// each size class is enlarged, so the falloff decides how large stars look.
//
//   make_star_textures <folder> <small file> <medium file> <large file>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Sprite {
  int side;         // pixels
  double exponent;  // of (1 - (r / R)^2): larger is a sharper core
};

// Small sprites stay soft; large ones have a bright core and a faint glow.
const Sprite kSprites[3] = {{16, 1.5}, {32, 2.0}, {64, 3.0}};
// Near white, a touch warm.
const double kTint[3] = {1.0, 0.985, 0.97};

QImage MakeSprite(const Sprite& sprite) {
  QImage image(sprite.side, sprite.side, QImage::Format_ARGB32);
  const double centre = sprite.side / 2.0, radius = sprite.side / 2.0;
  for (int y = 0; y < sprite.side; ++y)
    for (int x = 0; x < sprite.side; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      const double u = (dx * dx + dy * dy) / (radius * radius);
      const double level = u < 1 ? std::pow(1 - u, sprite.exponent) : 0;
      int c[3];
      for (int k = 0; k < 3; ++k) c[k] = static_cast<int>(std::lround(255 * level * kTint[k]));
      image.setPixel(x, y, qRgba(c[0], c[1], c[2], 255));
    }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <folder> <small file> <medium file> <large file>\n", argv[0]);
    return 2;
  }
  for (int k = 0; k < 3; ++k) {
    const std::string path = std::string(argv[1]) + "/" + argv[2 + k];
    if (!MakeSprite(kSprites[k]).save(QString::fromStdString(path), "PNG")) {
      std::fprintf(stderr, "make_star_textures: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
