// The OpenGL trace file: one line per set-up step, each appended by opening, writing and closing
// the file, so the file is complete even when the next driver call ends the process.
#include <cstdarg>
#include <cstdio>

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/UDrawingHooks.h"
#include "platform/win32/WinAnsiPath.h"

const std::string& TOpenGLDrawer::OpenGLInitLogPath() {
  if (sTraceFilePath.empty()) {
    LFile file;
    DrawingHooks().userFile(LStr255("OpenGLInit.log"), file);
    std::string path;
    if (file.GetPath(path) && !path.empty())
      if (FILE* trace = file.OpenCFile("a")) {
        std::fclose(trace);
        sTraceFilePath = WinAnsiPath::ToNative(path);
      }
  }
  return sTraceFilePath;
}

void TOpenGLDrawer::Trace(const char* format, ...) {
  const std::string& path = OpenGLInitLogPath();
  if (path.empty()) return;
  FILE* file = std::fopen(path.c_str(), "a");
  if (!file) return;
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(file, format, arguments);
  va_end(arguments);
  std::fputs("\n", file);
  std::fclose(file);
}
