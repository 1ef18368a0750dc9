// The media layer's standard open dialog with preview, limited to kinds of media: 'MooV'
// offers movies, 'qtif' still images. It is the platform's file dialog (and its test hook)
// with the media layer's name extensions as filters.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTFiles.h"

struct StandardFileReply {
  Boolean sfGood;  // the user chose a file
  Boolean sfReplacing;
  OSType sfType;  // 'MooV' or 'qtif', by the chosen name's extension
  FSSpec sfFile;
  ScriptCode sfScript;
  SInt16 sfFlags;
  Boolean sfIsFolder;
  Boolean sfIsVolume;
  SInt32 sfReserved1;
  SInt16 sfReserved2;
};

typedef const OSType* ConstSFTypeListPtr;
typedef Boolean (*FileFilterUPP)(CInfoPBRec* block);

// numTypes -1 offers every file; the filter function is not called.
void StandardGetFilePreview(FileFilterUPP fileFilter, SInt16 numTypes, ConstSFTypeListPtr typeList,
                            StandardFileReply* reply);
