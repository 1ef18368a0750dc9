/*
 * The object library's start and end calls; starting always reports success.
 */
#include "platform/ole/Ole.h"

HRESULT OleInitialize(LPVOID) {
  return S_OK;
}

void OleUninitialize() {}
