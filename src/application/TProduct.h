// The edition object: the program's name, version and features as one edition offers them.
#pragma once

#include "framework/core/LString.h"

class TProduct {
 public:
  // The edition; with create set it is made on first use, else null until then.
  static TProduct* GetProduct(bool create);

  // The edition's product text followed by its version code.
  void GetVersionText(LStr255& out) const;
  // The version code; full adds the revision.
  void BuildVersionCode(LStr255& out, bool full) const;
  // Replaces the first "@QX" by the product name and the first "@V" by the version text.
  void ExpandPlaceholders(LString& text) const;

 private:
  TProduct() = default;
};
