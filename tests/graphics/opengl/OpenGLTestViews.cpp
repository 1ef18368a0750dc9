/*
 * Reads the drawer's set-up log as lines, and checks that wanted lines appear among them in order;
 * a missing log gives no lines.
 */
#include "OpenGLTestViews.h"

#include <fstream>

#include "graphics/TOpenGLDrawer.h"

namespace GLTest {

std::vector<std::string> TraceLines() {
  std::vector<std::string> lines;
  std::ifstream in(TOpenGLDrawer::OpenGLInitLogPath());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HoldsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted,
                  std::string& missing) {
  // Each match moves at past it, so a repeated wanted line needs a repeated log line. On failure,
  // missing names the first line not found.
  size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) {
      missing = w;
      return false;
    }
    ++at;
  }
  return true;
}

}  // namespace GLTest
