// The media layer's data references and its "can this be opened" query. A data reference of
// a file is a handle holding its path, NUL-terminated, of type AliasDataHandlerSubType.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "platform/quicktime/QTFiles.h"

enum : OSType { AliasDataHandlerSubType = 'alis' };

// Flags of CanQuickTimeOpenDataRef.
enum : UInt32 {
  kQTDontUseDataToFindImporter = 1L << 0,  // decide by the name alone
  kQTDontLookForMovieImporterIfGraphicsImporterFound = 1L << 1,
  kQTAllowOpeningStillImagesAsMovies = 1L << 2,
};

// A new handle (the caller disposes of it) naming the file of a specification.
OSErr QTNewDataReferenceFromFSSpec(const FSSpec* spec, UInt32 flags, Handle* dataRef,
                                   OSType* dataRefType);

// Whether a still-image importer or a movie importer can open the data: still images are the
// formats the image readers take (PNG, JPEG, GIF, BMP, TIFF, PICT, Photoshop, QuickTime
// image), movies the audio and video containers. The name's extension decides; without
// kQTDontUseDataToFindImporter the file's first bytes are looked at when the name says
// nothing. Outputs may be null.
OSErr CanQuickTimeOpenDataRef(Handle dataRef, OSType dataRefType, Boolean* canStill,
                              Boolean* canMovie, Boolean* preferMovie, UInt32 flags);

// The name extensions (lower case, without the dot) of the still images or of the movies the
// media layer opens.
const std::vector<std::string>& QTMediaExtensions(bool movies);
