// What a search looks for: a text, how it must match a name, the layers it covers, the most
// results it wants and the object type it is restricted to.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

enum : SInt32 {
  kMatchWholeName = 2,  // the whole name equal
  kSearchAllLayers = 1000,
};

class TSearchQuery {
 public:
  TSearchQuery(const LString& text, SInt32 matchMode, SInt32 scope, SInt32 limit)
      : fText(text), fMatchMode(matchMode), fScope(scope), fLimit(limit) {}

  const LStr255& GetText() const { return fText; }
  SInt32 GetMatchMode() const { return fMatchMode; }
  SInt32 GetScope() const { return fScope; }
  SInt32 GetLimit() const { return fLimit; }
  // 'xxxx' for any object.
  FourCharCode GetTypeCode() const { return fTypeCode; }
  void SetTypeCode(FourCharCode code) { fTypeCode = code; }

 private:
  LStr255 fText;
  SInt32 fMatchMode;
  SInt32 fScope;
  SInt32 fLimit;
  FourCharCode fTypeCode = 'xxxx';
};
