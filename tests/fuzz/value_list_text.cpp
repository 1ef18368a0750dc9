// The value-list text form read from outside bytes: settings files, documents and option files.
// Whatever a file holds, reading gives a list or an LException; a list read is written again and
// that text must read back.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

std::string TextOf(TValueList& list) {
  // The header names the edition's product and version code.
  OrvaneFuzz::UseFuzzEdition();
  TFastHandleStream stream(100);
  list.WriteText(stream, TValueList::kNoExtraHeaderLine, 0);
  return std::string(*stream.GetDataHandle(), stream.GetLength());
}

std::unique_ptr<TValueList> Read(const void* bytes, size_t size, bool keepHeader) {
  LDataStream stream(const_cast<void*>(bytes), static_cast<SInt32>(size));
  return std::make_unique<TValueList>(stream, keepHeader, nullptr, true);
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitResources();
  // A list's own text reads back its values.
  OrvaneFuzz::RequireReaderReached("value_list_text", [] {
    TValueList written;
    written.SetAddAllowed(true);
    written.SetString(LStr255("Name"), LStr255("Sirius"), false);
    written.SetLong(LStr255("Count"), SInt32(-42), false);
    const std::string text = TextOf(written);
    std::unique_ptr<TValueList> list = Read(text.data(), text.size(), true);
    LStr255 name;
    SInt32 count = 0;
    return list->GetString(LStr255("Name"), name) && name == LStr255("Sirius") &&
           list->GetLong(LStr255("Count"), count) && count == -42;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 20)) return 0;
  std::unique_ptr<TValueList> list;
  try {
    {
      LDataStream sniffed(const_cast<uint8_t*>(data), static_cast<SInt32>(size));
      StreamHasValueListTag(&sniffed);
    }
    list = Read(data, size, size % 2 == 0);
  } catch (const LException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  // Every value the list holds can be asked for in each form.
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    const TValuePair* pair = list->GetPairAt(i);
    LStr255 key(pair->GetKey());
    LStr255 text;
    SInt32 number = 0;
    double real = 0;
    list->GetString(key, text);
    list->GetLong(key, number);
    list->GetDouble(key, real);
  }
  // What was read, written again, reads back.
  std::string again = TextOf(*list);
  try {
    Read(again.data(), again.size(), true);
  } catch (const LException& e) {
    std::fprintf(stderr, "the list's own text does not read back (%d):\n%s\n",
                 static_cast<int>(e.GetErrorCode()), again.c_str());
    std::abort();
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  TValueList list;
  list.SetAddAllowed(true);
  OrvaneFuzz::WriteSeed(dir, "empty.txt", TextOf(list));
  list.SetString(LStr255("Name"), LStr255("Sirius"), false);
  list.SetLong(LStr255("Count"), SInt32(-42), false);
  list.SetDouble(LStr255("Magnitude"), -1.46, true, 2, false);
  list.SetBool(LStr255("Shown"), true, false);
  list.SetColour(LStr255("Colour"), QDColour(255, 128, 0));
  OrvaneFuzz::WriteSeed(dir, "values.txt", TextOf(list));
  // The list takes the block for its own.
  auto* bytes = static_cast<UInt8*>(std::malloc(24));
  for (int i = 0; i < 24; ++i) bytes[i] = static_cast<UInt8>(i * 37);
  list.SetData(LStr255("Block"), bytes, 24, false);
  list.SetString(LStr255("Lines"), LStr255("two\rlines"), false);
  OrvaneFuzz::WriteSeed(dir, "binary.txt", TextOf(list));
}
