// 'tab#' tab lists: the tabs a tabs control starts with.
//   'tab#'  version (16-bit, not read), count (16-bit), then per tab: icon id (16-bit), the
//           title as a counted string, 6 reserved bytes (an entry is title length + 9 bytes);
//           all big-endian.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

constexpr ResType kTabListType = 'tab#';

struct STabListEntry {
  SInt16 iconId = 0;
  std::string title;  // Windows-1252 bytes, at most 255
};

// The whole entries of the record: a record of 3 bytes or less, or a count of 0 or below,
// has none; reading stops at an entry that the record cuts short.
std::vector<STabListEntry> ReadTabListRecord(const UInt8* bytes, SInt32 size);
// Titles longer than 255 bytes are cut.
std::vector<UInt8> BuildTabListRecord(const std::vector<STabListEntry>& entries,
                                      SInt16 version = 1);
