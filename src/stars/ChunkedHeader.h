// The headers chunked catalogue files start with (big-endian). ChunkedHeader, 86 bytes: data
// type, a pad byte, format (1000 or 2000), minimum and maximum level, rows, columns, index
// offset and length, a 64-byte counted name. MetaChunkedHeader adds 18 bytes: block rows and
// columns, polar rows, meta rows and columns, block-table offset and length.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

class LStream;

struct ChunkedHeader {
  ChunkedHeader() = default;
  // Reads the header at the stream's marker; a short read throws the stream's error.
  explicit ChunkedHeader(LStream& stream);
  virtual ~ChunkedHeader() = default;
  virtual void Write(LStream& stream) const;

  static constexpr SInt32 kSize = 86;

  UInt8 fDataType = 0;
  SInt32 fFormat = 0;
  SInt16 fMinimumLevel = 0;
  SInt16 fMaximumLevel = 0;
  SInt16 fRows = 0;
  SInt16 fColumns = 0;
  UInt32 fIndexOffset = 0;
  UInt32 fIndexLength = 0;
  LStr255 fName;  // at most 63 characters

 protected:
  void ReadFields(LStream& stream);
};

struct MetaChunkedHeader : ChunkedHeader {
  MetaChunkedHeader() = default;
  explicit MetaChunkedHeader(LStream& stream);
  void Write(LStream& stream) const override;

  static constexpr SInt32 kSize = 104;

  SInt16 fBlockRows = 0;
  SInt16 fBlockColumns = 0;
  SInt16 fPolarRows = 0;
  SInt16 fMetaRows = 0;
  SInt16 fMetaColumns = 0;
  UInt32 fBlockTableOffset = 0;
  UInt32 fBlockTableLength = 0;

 protected:
  void ReadMetaFields(LStream& stream);
};

// The headers of the Hubble Guide Star and Hipparcos/Tycho catalogue files.
struct HubbleHeader : MetaChunkedHeader {
  HubbleHeader() = default;
  explicit HubbleHeader(LStream& stream) : MetaChunkedHeader(stream) {}
};

struct THTHeader : MetaChunkedHeader {
  THTHeader() = default;
  explicit THTHeader(LStream& stream) : MetaChunkedHeader(stream) {}
};
