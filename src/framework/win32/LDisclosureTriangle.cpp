#include "framework/win32/LDisclosureTriangle.h"

LDisclosureTriangle::LDisclosureTriangle(LStream* stream)
    : LControlPane(stream, kDisclosureTriangleImpId) {}

void LDisclosureTriangle::OnPartClicked(SInt16) {
  SetNumericValue(1 - GetNumericValue());
}
