// The object library's start and end, which drag and drop need on Windows; nothing to do here.
#pragma once

#include "platform/win32/WinTypes.h"

HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
