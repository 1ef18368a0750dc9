// A title for drawn controls to mix in: the text, its text traits id, a flag byte and an offset;
// the class that mixes it in says where the title goes.
#pragma once

#include "framework/core/LString.h"
#include "utilities/QDGeometry.h"

class LGATitleMixin {
 public:
  LGATitleMixin() = default;
  virtual ~LGATitleMixin() = default;

  virtual bool HasTitle() const { return fTitle.GetLength() > 0; }
  virtual SInt16 GetTextTraitsId() const { return fTextTraitsId; }
  virtual UInt8 GetTitleFlag() const { return fTitleFlag; }
  virtual void GetTitleOffset(SInt32& h, SInt32& v) const {
    h = fTitleOffsetH;
    v = fTitleOffsetV;
  }
  virtual void GetTitleRect(QDRect& rect) = 0;
  virtual void SetTextTraitsId(SInt16 id) {
    if (id != fTextTraitsId) fTextTraitsId = id;
  }
  virtual void SetTitleFlag(UInt8 flag) {
    if (flag != fTitleFlag) fTitleFlag = flag;
  }
  virtual void SetTitleOffset(SInt32 h, SInt32 v) {
    fTitleOffsetH = h;
    fTitleOffsetV = v;
  }

 protected:
  LStr255 fTitle;
  SInt16 fTextTraitsId = 0;
  UInt8 fTitleFlag = 0;
  SInt32 fTitleOffsetH = 0;
  SInt32 fTitleOffsetV = 0;
};
