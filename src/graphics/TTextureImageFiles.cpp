// Image files of textures: the format by the file's name (string list 14000), the dispatch of
// reading and writing by format, and the RAW reader and writer.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "graphics/TTexture.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"

namespace {

std::string Upper(std::string text) {
  // Casting to unsigned char keeps toupper defined for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Extension(SInt16 item) {
  return LStr255(STRx_TextureFileExtensions, item).ToStdString();
}

bool EndsWith(const std::string& text, const std::string& end) {
  // An empty suffix never matches, so a blank list item cannot claim every name.
  return !end.empty() && text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The code of a list item: items 1 to 4 are codes 1 to 4, items 5 to 11 give 11.
SInt32 CodeOfItem(SInt16 item) {
  return item <= 4 ? SInt32(item) : SInt32(kImageFormatQuickTime);
}

// Closes the file's data fork, swallowing what the file layer raises.
void CloseQuietly(LFile& file) {
  try {
    file.CloseDataFork();
  } catch (const LException&) {
  }
}

}  // namespace

// Closes any importer the caller still holds, then finds the format from the name's suffix. With
// no suffix, it tries each suffix on disk instead. For the media-layer code it also opens an
// importer; it returns kImageFormatNone when nothing fits.
SInt32 DetectImageFileFormat(const LFile& file, LFile* resolved, ComponentInstance* importer) {
  if (importer && *importer) {
    CloseComponent(*importer);
    *importer = nullptr;
  }
  if (file.IsPathEmpty()) return kImageFormatNone;
  LFile working(file);
  std::string path;
  file.GetPath(path);
  LStr255 name;
  file.GetNamePString(name, false);
  SInt32 code = kImageFormatNone;
  // A result of 0 is taken to mean the name has no dot.
  if (name.FindCharBackward('.') == 0) {
    // No extension: the first suffixed file that exists.
    for (SInt16 item = 1; item <= 11 && code == kImageFormatNone; ++item) {
      // The path is reset each time, so a bare name is tried with one suffix at a time in list
      // order, and the first file found decides.
      working.SetPath(path, kPathOnly);
      working.AppendToPath(Extension(item), false);
      if (working.Exists()) code = CodeOfItem(item);
    }
    // Nothing found: the caller gets back the bare path, not the last suffix tried.
    if (code == kImageFormatNone) working.SetPath(path, kPathOnly);
  } else {
    // Both sides are upper-cased, so names and list items that differ only in case still match.
    const std::string upperName = Upper(name.ToStdString());
    for (SInt16 item = 1; item <= 11 && code == kImageFormatNone; ++item)
      if (EndsWith(upperName, Upper(Extension(item)))) code = CodeOfItem(item);
  }
  if (code == kImageFormatQuickTime) {
    Handle dataRef = nullptr;
    OSType dataRefType = 0;
    GraphicsImportComponent found = nullptr;
    // A media-layer suffix counts only if an importer accepts the file; otherwise the format falls
    // back to none.
    if (working.MakeDataReference(dataRef, dataRefType) != noErr ||
        GetGraphicsImporterForDataRef(dataRef, dataRefType, &found) != noErr || !found)
      code = kImageFormatNone;
    if (found) {
      // The importer goes to the caller only on success and only when asked for; otherwise it is
      // closed so none is left open.
      if (code == kImageFormatNone || !importer)
        CloseComponent(found);
      else
        *importer = found;
    }
    DisposeHandle(dataRef);
  }
  if (resolved) *resolved = working;
  return code;
}

// On failure fImageFile keeps its earlier file while fFormatCode becomes none, so a following
// SaveImage returns -1.
void TTexture::SetImageFile(const LFile& file) {
  LFile resolved;
  fFormatCode = DetectImageFileFormat(file, &resolved, &fQTImporter);
  if (fFormatCode != kImageFormatNone) {
    fImageFile = resolved;
    return;
  }
  std::string path;
  file.GetPath(path);
  LogLine("TTexture::SetImageFile", "Unable to match %s with a supported image format.",
          path.empty() ? "empty file path" : path.c_str());
}

bool TTexture::Save(const LFile& file) {
  LFile resolved;
  // Detection also replaces fQTImporter, closing any importer left from an earlier detection.
  fFormatCode = DetectImageFileFormat(file, &resolved, &fQTImporter);
  if (fFormatCode == kImageFormatNone) {
    std::string path;
    file.GetPath(path);
    LogLine("TTexture::Save", "Unable to match %s with a supported image format.",
            path.empty() ? "empty file path" : path.c_str());
    return false;
  }
  fImageFile = resolved;
  return SaveImage() == 0;
}

SInt16 TTexture::SaveImage() {
  // Only PNG and RAW can be written; every other code returns -1.
  switch (fFormatCode) {
    case kImageFormatPNG:
      return SavePNG();
    case kImageFormatRAW:
      return SaveRAW();
    default:
      return -1;
  }
}

// Takes the whole file, with no header, as the pixel buffer and sets four channels; width and
// height are left as they are.
SInt16 TTexture::LoadRAW() {
  static const char* const kMethod = "TTexture::LoadRAW";
  LFile file(fImageFile);
  SInt32 length = 0;
  SInt16 status = 0;
  try {
    const SInt16 ref = file.OpenDataFork(fsRdPerm);
    if (GetEOF(ref, &length) != noErr) length = 0;
  } catch (const LException&) {
    status = -1;
  }
  // A file that opens but has zero length is refused with -43.
  if (status == 0 && length <= 0) status = -43;
  if (status != 0) {
    // The close is tried even when the open threw; CloseQuietly swallows what it raises.
    CloseQuietly(file);
    LogLine(kMethod, "Failed to open the file: %s", GetImagePath());
    fFlags |= kTextureLoadAttempted;
    return status;
  }
  ReleasePixelBuffer();
  fPixelBuffer = static_cast<UInt8*>(std::malloc(size_t(length)));
  if (!fPixelBuffer) {
    CloseQuietly(file);
    LogLine(kMethod, "Unable to allocate image buffer: %s", GetImagePath());
    fFlags |= kTextureLoadAttempted;
    return -41;
  }
  fBufferLength = length;
  SInt32 count = length;
  // The ref from the try block is out of scope, so the fork ref is fetched again; reading starts
  // at offset 0.
  OSErr err = SetFPos(file.GetDataForkRef(), fsFromStart, 0);
  if (!err) err = FSRead(file.GetDataForkRef(), &count, fPixelBuffer);
  CloseQuietly(file);
  // The attempt is marked whether or not the read succeeds.
  fFlags |= kTextureLoadAttempted;
  if (err || count != length) {
    ReleasePixelBuffer();
    LogLine(kMethod, "Failed to read all data from file: %s", GetImagePath());
    return -1;
  }
  fChannels = 4;
  return 0;
}

SInt16 TTexture::SaveRAW() {
  static const char* const kMethod = "TTexture::SaveRAW";
  LFile file(fImageFile);
  SInt16 status = 0;
  try {
    // Any existing file is deleted and a new one created, so a shorter buffer leaves no old bytes
    // behind.
    if (file.Exists()) file.Delete();
    if (!file.CreateEmptyFile()) RaiseError(kFileRefusedErr);
    file.CreateNewDataFile('xDAT', 'RAW ', 0);
    const SInt16 ref = file.OpenDataFork(fsWrPerm);
    if (SetFPos(ref, fsFromStart, 0) != noErr) RaiseError(ioErr);
    SInt32 count = fBufferLength;
    // An empty buffer writes nothing and counts as success.
    const OSErr err = fBufferLength > 0 ? FSWrite(ref, &count, fPixelBuffer) : OSErr(noErr);
    if (err || count != fBufferLength) status = -1;
  } catch (const LException&) {
    status = -1;
  }
  CloseQuietly(file);
  if (status) LogLine(kMethod, "Failed to write data to file: %s", GetImagePath());
  return status;
}
