// The OpenGL trace file: one line per set-up step, each appended by opening, writing and closing
// the file, so the file is complete even when the next driver call ends the process.
#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "application/TProduct.h"
#include "graphics/TOpenGLDrawer.h"
#include "platform/win32/WinFiles.h"

const std::string& TOpenGLDrawer::OpenGLInitLogPath() {
  if (sTraceFilePath.empty()) {
    char base[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base)))
      return sTraceFilePath;
    std::filesystem::path folder = std::filesystem::path(base) / "Orvane";
    std::string edition = TProduct::GetProduct(true)->GetPreferencesFolderName();
    if (!edition.empty()) folder /= edition;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string path = (folder / "OpenGLInit.log").string();
    if (FILE* file = std::fopen(path.c_str(), "a")) {
      std::fclose(file);
      sTraceFilePath = path;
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
