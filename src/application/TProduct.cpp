#include "application/TProduct.h"

#include <cstdlib>

namespace {
constexpr const char* kProductText = "Orvane ";
constexpr const char* kProductName = "Orvane";
constexpr const char* kVersionCode = "0.1";
constexpr const char* kFullVersionCode = "0.1.0";
TProduct* sProduct = nullptr;
}  // namespace

TProduct* TProduct::GetProduct(bool create) {
  if (!sProduct && create) sProduct = new TProduct;
  return sProduct;
}

void TProduct::GetVersionText(LStr255& out) const {
  LStr255 code;
  BuildVersionCode(code, false);
  out = kProductText;
  out += code;
}

void TProduct::BuildVersionCode(LStr255& out, bool full) const {
  out = full ? kFullVersionCode : kVersionCode;
}

void TProduct::ExpandPlaceholders(LString& text) const {
  const SInt32 name = text.FindCString("@QX");
  if (name > 0) text.ReplaceWithString(name, 3, LStr255(kProductName));
  LStr255 version;
  GetVersionText(version);
  const SInt32 at = text.FindCString("@V");
  if (at > 0) text.ReplaceWithString(at, 2, version);
}

void ExitProgram(int code) {
  std::exit(code);
}
