/*
 * Builds a platform file dialog request from the requested media kinds, runs it, and fills a
 * StandardFileReply from the chosen path. The reply is zeroed first, so sfGood stays false on
 * cancel or when the path cannot be turned into an FSSpec. sfType comes from asking the media
 * layer whether it can open the file as a movie or as a still.
 */
#include "platform/quicktime/QTStandardFile.h"

#include <cstring>

#include "platform/quicktime/QTMedia.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinCommonDialogs.h"

namespace {

std::string PatternsOf(bool movies) {
  // For example, extensions a and b give "*.a;*.b".
  std::string patterns;
  for (const std::string& e : QTMediaExtensions(movies)) {
    if (!patterns.empty()) patterns += ';';
    patterns += "*." + e;
  }
  return patterns;
}

}  // namespace

void StandardGetFilePreview(FileFilterUPP, SInt16 numTypes, ConstSFTypeListPtr typeList,
                            StandardFileReply* reply) {
  if (!reply) return;
  std::memset(reply, 0, sizeof *reply);
  PlatformFileDialogRequest request;
  request.kind = PlatformFileDialogKind::kMediaOpen;
  request.mustExist = true;
  for (SInt16 i = 0; typeList && i < numTypes; ++i) {
    if (typeList[i] == 'MooV')
      request.filters.push_back({"Movies", PatternsOf(true)});
    else if (typeList[i] == 'qtif')
      request.filters.push_back({"Images", PatternsOf(false)});
  }
  // When both kinds are requested, a combined filter holding all their patterns is put first.
  if (request.filters.size() > 1) {
    std::string all;
    for (const PlatformFileFilter& f : request.filters)
      all += (all.empty() ? "" : ";") + f.patterns;
    request.filters.insert(request.filters.begin(), {"All Movies and Images", all});
  }
  // Unknown types alone, no type list, or a negative count fall back to every file.
  if (numTypes < 0 || request.filters.empty()) request.filters.push_back({"All Files", "*"});
  const PlatformFileDialogAnswer answer = PlatformRunFileDialog(request);
  if (!answer.confirmed || answer.path.empty()) return;
  if (NativePathNameToFSSpec(answer.path.c_str(), &reply->sfFile, kFullNativePath) != noErr) return;
  Handle dataRef = nullptr;
  OSType dataRefType = 0;
  Boolean still = false, movie = false;
  if (QTNewDataReferenceFromFSSpec(&reply->sfFile, 0, &dataRef, &dataRefType) == noErr) {
    CanQuickTimeOpenDataRef(dataRef, dataRefType, &still, &movie, nullptr, 0);
    DisposeHandle(dataRef);
  }
  // A movie answer takes precedence over a still; the type is 0 when neither applies or when no
  // data reference could be made.
  reply->sfType = movie ? 'MooV' : still ? 'qtif' : 0;
  reply->sfGood = true;
}
