/*
 * Keeps one process-wide chain of open resource files behind a mutex, and keeps error results per
 * thread. Open reads a whole file, validates it through QTResourceFile::Parse, appends it to the
 * chain under a fresh reference number and makes it current. Lookups walk the chain from the
 * current file toward the oldest. They copy the bytes they find into a new handle marked as a
 * resource, which the caller gives back with ReleaseResource. The program's own resources come
 * first from the executable, then from a file in the data folder.
 */
#include "platform/quicktime/QTResources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTStringRecords.h"

namespace {

struct OpenFile {
  SInt16 refNum;
  std::unique_ptr<QTResourceFile> file;
};

// The chain, oldest first; the current file is any member of it.
struct Chain {
  std::mutex lock;
  std::vector<OpenFile> files;
  // 0 when no file is open; otherwise the refNum of one of the files.
  SInt16 current = 0;
  // The next number to hand out; set to 0 once 32767 has been given.
  SInt16 nextRefNum = 1;
  // Counts successful opens only; closing a file does not lower it.
  UInt32 opens = 0;
};

Chain& TheChain() {
  static Chain chain;
  return chain;
}

thread_local OSErr tResError = noErr;
thread_local std::string tOpenError;

// Records the failure for ResError and ResFileErrorText, prints it unless quiet, and answers -1 so
// that callers can return it directly.
SInt16 FailOpen(OSErr err, const std::string& text, bool quiet) {
  tResError = err;
  tOpenError = text;
  if (!quiet) std::fprintf(stderr, "Orvane: cannot open resource file: %s\n", text.c_str());
  return -1;
}

int IndexOf(const Chain& chain, SInt16 refNum);

SInt16 Open(const std::string& path, SInt8 permission, bool quiet) {
  if (permission != fsCurPerm && permission != fsRdPerm)
    return FailOpen(paramErr, path + ": resource files open read-only", quiet);
  // Opening at the end (ate) lets tellg give the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return FailOpen(fnfErr, path + ": the file cannot be read", quiet);
  const std::streamoff fileSize = in.tellg();
  if (fileSize < 0) return FailOpen(fnfErr, path + ": the file cannot be read", quiet);
  in.seekg(0);
  // A header that points beyond the file is refused before the whole file is read.
  std::vector<UInt8> image(size_t(std::min<std::streamoff>(fileSize, 16)));
  in.read(reinterpret_cast<char*>(image.data()), std::streamsize(image.size()));
  if (image.size() == 16) {
    // Reads the header's offsets and lengths as big-endian values.
    auto get32 = [&](int at) {
      return (UInt64(image[at]) << 24) | (image[at + 1] << 16) | (image[at + 2] << 8) |
             image[at + 3];
    };
    // The end of whichever of the data and map areas reaches farther. When it lies past the file,
    // only the 16 header bytes go to Parse, which then rejects the area that runs past the end.
    const UInt64 end = std::max(get32(0) + get32(8), get32(4) + get32(12));
    if (end <= UInt64(fileSize)) {
      image.resize(size_t(fileSize));
      in.read(reinterpret_cast<char*>(image.data()) + 16, std::streamsize(fileSize - 16));
    }
  }
  // Also catches a short read of the rest of the file.
  if (!in) return FailOpen(ioErr, path + ": reading the file failed", quiet);
  std::string why;
  auto file = QTResourceFile::Parse(std::move(image), why);
  if (!file) return FailOpen(mapReadErr, path + ": not a valid resource file: " + why, quiet);

  Chain& chain = TheChain();
  std::lock_guard<std::mutex> hold(chain.lock);
  // Numbers are handed out in turn; once they have all been used, closed ones are used again.
  SInt16 refNum = chain.nextRefNum;
  // Once the counter is exhausted, this scans from 1 for a number no open file holds. When all of
  // 1 to 32767 are in use, the increment wraps negative and the open fails.
  if (refNum <= 0) {
    refNum = 1;
    while (refNum > 0 && IndexOf(chain, refNum) >= 0) ++refNum;
    if (refNum <= 0) return FailOpen(memFullErr, path + ": too many files opened", quiet);
  } else {
    chain.nextRefNum = refNum == 32767 ? SInt16(0) : SInt16(refNum + 1);
  }
  chain.files.push_back(OpenFile{refNum, std::move(file)});
  // The newest file becomes current, so lookups start from it.
  chain.current = refNum;
  ++chain.opens;
  tResError = noErr;
  tOpenError.clear();
  return refNum;
}

// Index of the file in the chain, or -1.
int IndexOf(const Chain& chain, SInt16 refNum) {
  for (size_t i = 0; i < chain.files.size(); ++i)
    if (chain.files[i].refNum == refNum) return int(i);
  return -1;
}

Handle MakeResourceHandle(const QTResourceFile& file, const QTResourceFile::Entry& entry) {
  // Each call copies the resource's bytes into a new handle of its own.
  Handle h = NewHandle(SInt32(entry.size));
  if (!h) {
    tResError = memFullErr;
    return nullptr;
  }
  // The copy is skipped for an empty resource.
  if (entry.size) std::memcpy(*h, file.BytesOf(entry), entry.size);
  HSetRBit(h);
  tResError = noErr;
  return h;
}

Handle Lookup(ResType type, SInt16 id, bool currentOnly) {
  Chain& chain = TheChain();
  std::lock_guard<std::mutex> hold(chain.lock);
  // Files above the current one are not searched; the walk goes from the current index down to
  // index 0, the oldest file.
  for (int i = IndexOf(chain, chain.current); i >= 0; --i) {
    const QTResourceFile& file = *chain.files[i].file;
    if (const QTResourceFile::Entry* entry = file.Find(type, id))
      return MakeResourceHandle(file, *entry);
    if (currentOnly) break;
  }
  tResError = resNotFound;
  return nullptr;
}

std::string ExecutablePath() {
  char buffer[4096];
  // readlink writes no terminator, so the string is built from the length it returns; a failure
  // gives an empty path.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

}  // namespace

OSErr ResError() {
  return tResError;
}

std::string ResFileErrorText() {
  return tOpenError;
}

SInt16 OpenResFileAtPath(const std::string& path, SInt8 permission) {
  return Open(path, permission, false);
}

namespace {
std::mutex sDataFolderLock;
std::string sDataFolder;
}  // namespace

void SetProgramDataFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(sDataFolderLock);
  sDataFolder = folder;
}

bool IsProgramDataFolderSet() {
  std::lock_guard<std::mutex> hold(sDataFolderLock);
  return !sDataFolder.empty();
}

std::string ProgramDataFolder() {
  {
    std::lock_guard<std::mutex> hold(sDataFolderLock);
    // The lock is released before the link is read.
    if (!sDataFolder.empty()) return sDataFolder;
  }
  std::string path = ExecutablePath();
  const size_t slash = path.rfind('/');
  // /opt/app/prog gives /opt/app/data, and a path with no slash gives ./data.
  return (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/data";
}

SInt16 OpenProgramResourceFile() {
  // An executable that carries no resources is the usual case; that try stays quiet.
  const std::string self = ExecutablePath();
  if (!self.empty()) {
    const SInt16 refNum = Open(self, fsRdPerm, true);
    if (refNum != -1) return refNum;
  }
  return Open(ProgramDataFolder() + "/" + kProgramResourceFileName, fsRdPerm, false);
}

void CloseResFile(SInt16 refNum) {
  Chain& chain = TheChain();
  std::lock_guard<std::mutex> hold(chain.lock);
  const int i = IndexOf(chain, refNum);
  if (i < 0) return void(tResError = resFNotFound);
  chain.files.erase(chain.files.begin() + i);
  // Erasing moved the file above into slot i, so i - 1 is the one below it; closing the oldest (i
  // of 0) makes the newest current. With files 1, 2 and 3 and 2 current, closing 2 makes 1
  // current.
  if (chain.current == refNum) {
    // The file below the closed one becomes current, else the top of the chain.
    if (chain.files.empty())
      chain.current = 0;
    else
      chain.current = chain.files[i > 0 ? i - 1 : chain.files.size() - 1].refNum;
  }
  tResError = noErr;
}

void UseResFile(SInt16 refNum) {
  Chain& chain = TheChain();
  std::lock_guard<std::mutex> hold(chain.lock);
  if (IndexOf(chain, refNum) < 0) return void(tResError = resFNotFound);
  chain.current = refNum;
  tResError = noErr;
}

UInt32 CountResFileOpens() {
  Chain& chain = TheChain();
  std::lock_guard<std::mutex> hold(chain.lock);
  return chain.opens;
}

SInt16 CurResFile() {
  Chain& chain = TheChain();
  std::lock_guard<std::mutex> hold(chain.lock);
  tResError = noErr;
  return chain.current;
}

Handle GetResource(ResType type, SInt16 id) {
  return Lookup(type, id, false);
}

Handle Get1Resource(ResType type, SInt16 id) {
  return Lookup(type, id, true);
}

void ReleaseResource(Handle resource) {
  if (!resource) return void(tResError = nilHandleErr);
  // Clears the resource bit that MakeResourceHandle set, before the handle is freed.
  HClrRBit(resource);
  DisposeHandle(resource);
  tResError = noErr;
}

void GetIndString(Str255 text, SInt16 listID, SInt16 index) {
  // Cleared first, so every failure leaves an empty string.
  text[0] = 0;
  Handle list = GetResource(kStringListType, listID);
  if (!list) return;
  GetStringListItem(reinterpret_cast<const UInt8*>(*list), GetHandleSize(list), index, text);
  // The list is a copy of its own, so it is released once the item has been copied out.
  ReleaseResource(list);
}

StringHandle GetString(SInt16 id) {
  Handle h = GetResource(kStringType, id);
  if (!h) return nullptr;
  Str255 text;
  if (!ReadStringResource(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), text)) {
    // A length byte that runs past the resource would send readers out of bounds.
    ReleaseResource(h);
    tResError = mapReadErr;
    return nullptr;
  }
  tResError = noErr;
  // The handle's bytes are the checked length-prefixed string itself, so the handle is returned as
  // a StringHandle unchanged.
  return reinterpret_cast<StringHandle>(h);
}
