// The socket library's start and end. Sockets need no start-up here: both succeed and the
// version asked for is granted.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr WORD MAKEWORD(BYTE low, BYTE high) {
  return WORD(low | (WORD(high) << 8));
}

struct WSADATA {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[257];
  char szSystemStatus[129];
};

// 0, with the version asked for in wVersion and wHighVersion.
int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
