// Bitmap fonts as display lists: each glyph rasterised by Qt in the face the GDI stand-in maps the
// selected font to, thresholded to one bit a pixel and compiled as a glBitmap.
#include <GL/gl.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "platform/wgl/WinGL.h"
#include "platform/win32/WinFontsPrivate.h"

namespace {

// One glyph: rows bottom first, each padded to whole bytes, most significant bit leftmost.
void CompileGlyph(gdi::Font* font, unsigned char code, GLuint list) {
  const QFont& q = font->Q();
  const QFontMetrics fm(q);
  const char byte = static_cast<char>(code);
  const QString text = font->Text(&byte, 1);
  const int advance = fm.horizontalAdvance(text);
  const QRect ink = fm.boundingRect(text);
  const int left = std::min(0, ink.left());
  const int width = std::max(advance, ink.right() + 1) - left;
  const int ascent = std::max(fm.ascent(), -ink.top());
  const int descent = std::max(fm.descent(), ink.bottom() + 1);
  const int height = ascent + descent;
  glNewList(list, GL_COMPILE);
  if (width <= 0 || height <= 0 || text.isEmpty() || code < 0x20) {
    // One clear pixel: Mesa will not store an empty bitmap in a list.
    static const GLubyte clear = 0;
    glBitmap(1, 1, 0, 0, static_cast<GLfloat>(std::max(0, advance)), 0, &clear);
    glEndList();
    return;
  }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(q);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(-left, ascent), text);
  }
  const int rowBytes = (width + 7) / 8;
  std::vector<GLubyte> bits(static_cast<size_t>(rowBytes) * height, 0);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    GLubyte* row = &bits[static_cast<size_t>(height - 1 - y) * rowBytes];
    for (int x = 0; x < width; ++x)
      if (qAlpha(line[x]) >= 128) row[x / 8] |= static_cast<GLubyte>(0x80 >> (x % 8));
  }
  glBitmap(width, height, static_cast<GLfloat>(-left), static_cast<GLfloat>(descent),
           static_cast<GLfloat>(advance), 0, bits.data());
  glEndList();
}

}  // namespace

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase) {
  gdi::DC* d = gdi::AsDC(dc);
  if (!d || !d->st.font || !wglGetCurrentContext()) return FALSE;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return FALSE;
  if (first > 255 || count > 256 - first) return FALSE;
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (DWORD i = 0; i < count; ++i)
    CompileGlyph(d->st.font, static_cast<unsigned char>(first + i), listBase + i);
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return glGetError() == GL_NO_ERROR ? TRUE : FALSE;
}
