// A theme's description file read from outside bytes: the value-list reader takes what it can
// (or raises an LException), the theme takes the keys present, and what the theme writes reads
// back into the same fields.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "application/TThemeManager.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "utilities/TValueList.h"

namespace {


bool Same(const TTheme& a, const TTheme& b) {
  if (a.fID != b.fID || a.fFlag != b.fFlag || a.fBackdrop != b.fBackdrop ||
      a.fTintTextures != b.fTintTextures || !(a.fBackdropTextColour == b.fBackdropTextColour) ||
      !(a.fBackgroundColour == b.fBackgroundColour) || a.fName.CompareTo(b.fName) != 0)
    return false;
  for (int k = 0; k < kThemeColourCount; ++k)
    if (!(a.fColours[k] == b.fColours[k]) || !(a.fRedColours[k] == b.fRedColours[k])) return false;
  return true;
}

// A theme of its own name, backdrop and one colour off the defaults.
TTheme DeepBlue() {
  TTheme theme;
  theme.fID = 3;
  theme.fName = LStr255("Deep Blue");
  theme.fBackdrop = theme.fTintTextures = true;
  theme.fColours[3] = QDColour(0xDCDC, 0xE4E4, 0xF4F4);
  return theme;
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitProcess();
  OrvaneFuzz::InitResources();
  OrvaneFuzz::UseFuzzEdition();
  // A theme's own description, as text, reads back into the same theme.
  OrvaneFuzz::RequireReaderReached("theme_description", [] {
    TValueList written(0, 1);
    DeepBlue().WriteToValueList(written);
    const std::string text = OrvaneFuzz::ValueListText(written);
    LDataStream stream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size()));
    TValueList list(stream, true, nullptr, true);
    TTheme read;
    read.ReadFromValueList(list);
    return Same(read, DeepBlue());
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 20)) return 0;
  std::unique_ptr<TValueList> list;
  try {
    LDataStream stream(const_cast<uint8_t*>(data), static_cast<SInt32>(size));
    list = std::make_unique<TValueList>(stream, true, nullptr, true);
  } catch (const LException&) {
    return 0;
  }
  TTheme theme;
  theme.ReadFromValueList(*list);
  TValueList written;
  theme.WriteToValueList(written);
  TTheme again;
  again.ReadFromValueList(written);
  if (!Same(theme, again)) std::abort();
  return 0;
}

// The seeds: an empty list, a theme's own description, and one with odd values.
void FuzzWriteSeeds(const std::string& dir) {
  Init();
  TValueList empty(0, 1);
  OrvaneFuzz::WriteSeed(dir, "empty.txt", OrvaneFuzz::ValueListText(empty));
  TValueList list(0, 1);
  DeepBlue().WriteToValueList(list);
  OrvaneFuzz::WriteSeed(dir, "theme.txt", OrvaneFuzz::ValueListText(list));
  TValueList odd(0, 1);
  odd.SetStdStringAt(kThemeKeysList, 92, "-99999", false);
  odd.SetStdStringAt(kThemeKeysList, 101, "1, 2", false);
  odd.SetStdStringAt(kThemeKeysList, 107, "Perhaps", false);
  OrvaneFuzz::WriteSeed(dir, "odd.txt", OrvaneFuzz::ValueListText(odd));
}
