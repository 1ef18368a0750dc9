// Clipboard text from outside bytes pasted into edit fields, a single-line and a multi-line
// one in a shown document window. The first byte says who put the text there: 0 the program
// in its own code page (CF_TEXT), 1 the program as UTF-16 (CF_UNICODETEXT, converted to the
// code page on the way out), 2 another program (UTF-8 text on the system clipboard); the rest
// is the text. A paste never puts a line break in a single-line field nor more than the
// field's limit in either, and converted text comes with CR LF line ends and its NUL.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LCommander.h"
#include "framework/core/LException.h"
#include "framework/win32/LEditText.h"
#include "framework/win32/LWindow.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinWindows.h"

namespace {

constexpr SInt16 kHostWindowTemplate = 1063;
constexpr SInt16 kFieldLimit = 40;

struct Fields {
  LCommander root{nullptr};
  std::unique_ptr<LWindow> host;
  LEditText* single = nullptr;
  LEditText* multi = nullptr;
};

Fields* gFields = nullptr;

SPaneRecord Pane(FourCharCode id, SInt32 top, SInt16 height) {
  SPaneRecord r;
  r.paneID = id;
  r.width = 200;
  r.height = height;
  r.visible = r.enabled = true;
  r.left = 10;
  r.top = top;
  r.superView = -1;
  return r;
}

LEditText* MakeField(Fields& f, FourCharCode id, SInt32 top, UInt8 attributes) {
  auto* field =
      new LEditText(Pane(id, top, 60), f.host.get(), 0, 0, attributes, nullptr, f.host.get());
  field->SetMaxChars(kFieldLimit);
  field->CompleteCreation();
  field->OnHierarchyBuilt();
  if (!field->GetNativeWindow()) {
    std::fprintf(stderr, "edit paste: the field has no native edit control\n");
    std::abort();
  }
  return field;
}

void Put(UInt8 who, const char* bytes, size_t size) {
  if (who == 2) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(bytes, qsizetype(size)));
    return;
  }
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
    if (size) std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    SetClipboardData(who == 1 ? CF_UNICODETEXT : CF_TEXT, block);
  }
  CloseClipboard();
}

std::string Paste(LEditText* field) {
  SetWindowTextA(field->GetNativeWindow(), "");
  field->HandleCommand(kCmdPaste, nullptr);
  char text[1024] = {};
  GetWindowTextA(field->GetNativeWindow(), text, sizeof text);
  return text;
}

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "edit paste: %s: \"%s\"\n", what, text.c_str());
  std::abort();
}

void Init() {
  if (gFields) return;
  OrvaneFuzz::InitWindowLayer();
  RegisterFrameWindowClasses(GetModuleHandleA(nullptr));
  gFields = new Fields;
  gFields->host.reset(
      new LWindow(kHostWindowTemplate, kWindowRegular | kWindowEnabledAtCreation, &gFields->root));
  gFields->host->ShowPane();
  gFields->single = MakeField(*gFields, 'sngl', 10, kEditTextAutoScroll);
  gFields->multi = MakeField(*gFields, 'mult', 80, kEditTextMultiLine);
  // The program's own two lines: the single-line field takes the first, the other both.
  OrvaneFuzz::RequireReaderReached("edit_paste", [] {
    const char text[] = "Sirius\r\nVega";
    Put(0, text, sizeof text);
    return Paste(gFields->single) == "Sirius" && Paste(gFields->multi) == "Sirius\r\nVega";
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size < 1 || size > (1u << 14)) return 0;
  const UInt8 who = data[0] % 3;
  Put(who, reinterpret_cast<const char*>(data + 1), size - 1);
  if (who != 0 && OpenClipboard(nullptr)) {
    // Converted text: CR LF line ends and a terminating NUL.
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
      const auto* bytes = static_cast<const char*>(GlobalLock(block));
      const size_t length = GlobalSize(block);
      const std::string text(bytes, length);
      GlobalUnlock(block);
      if (length == 0 || text.back() != '\0') Fail("converted text without its NUL", text);
      for (size_t i = 0; i + 1 < length; ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
          Fail("converted text with a line feed but no carriage return", text);
    }
    CloseClipboard();
  }
  const std::string single = Paste(gFields->single), multi = Paste(gFields->multi);
  if (single.find_first_of("\r\n") != std::string::npos)
    Fail("a line break in a single-line field", single);
  if (single.size() > size_t(kFieldLimit)) Fail("the single-line field past its limit", single);
  if (multi.size() > size_t(kFieldLimit)) Fail("the multi-line field past its limit", multi);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  // What the field's own copy puts there, in both of the program's forms.
  SetWindowTextA(gFields->multi->GetNativeWindow(),
                 "Caf\xE9 \xAB"
                 "Deneb\xBB\r\n20\xB0 north");
  SendMessageA(gFields->multi->GetNativeWindow(), EM_SETSEL, 0, -1);
  SendMessageA(gFields->multi->GetNativeWindow(), WM_COPY, 0, 0);
  if (!OpenClipboard(nullptr)) throw std::runtime_error("the clipboard does not open");
  for (const UINT format : {UINT(CF_TEXT), UINT(CF_UNICODETEXT)}) {
    HANDLE block = GetClipboardData(format);
    if (!block) throw std::runtime_error("the copy left no text");
    const std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    OrvaneFuzz::WriteSeed(dir, format == CF_TEXT ? "own-text.bin" : "own-unicode.bin",
                          std::string(1, char(format == CF_TEXT ? 0 : 1)) + bytes);
  }
  CloseClipboard();
  // Another program's text: characters beyond the code page, bare line ends, a long line.
  OrvaneFuzz::WriteSeed(dir, "other-program.bin",
                        std::string("\x02") +
                            "\xC3\x85ngstr\xC3\xB6m \xE2\x80\x93 \xE2\x98\x83\n"
                            "second\rthird\r\n" +
                            std::string(60, 'x'));
}
