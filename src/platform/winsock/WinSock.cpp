/*
 * Stands in for socket-library start-up: WSAStartup fills in the requested version and fixed
 * strings, and WSACleanup does nothing.
 */
#include "platform/winsock/WinSock.h"

#include <cstring>

int WSAStartup(WORD versionRequested, WSADATA* data) {
  if (data) {
    std::memset(data, 0, sizeof *data);
    data->wVersion = versionRequested;
    data->wHighVersion = versionRequested;
    std::strcpy(data->szDescription, "BSD sockets");
    std::strcpy(data->szSystemStatus, "Running");
  }
  return 0;
}

int WSACleanup() {
  return 0;
}
