#include "application/UDisclosureTriangle.h"

#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/TUITexture.h"
#include "layers/UStandardFolders.h"

namespace {

// String list 10040: the file-name stem and the data sub-folder of the texture set.
constexpr SInt16 kDataFolderNames = 10040, kUITextureStemItem = 3, kUITextureFolderItem = 4;

}  // namespace

TUITexture* GetUITexture(SInt16 index) {
  static TUITexture textures[kUITextureCount];
  // Loaded once: a set whose first picture is missing is not looked for on every call.
  static bool tried = false;
  if (index < 0 || index >= kUITextureCount) return nullptr;
  if (!tried && !textures[0].IsLoaded()) {
    tried = true;
    const LStr255 folder(kDataFolderNames, kUITextureFolderItem);
    for (SInt16 i = 0; i < kUITextureCount; ++i) {
      LStr255 name(kDataFolderNames, kUITextureStemItem);
      name.AppendNumber(i + 1);
      name.AppendCString(".png");
      LFile file;
      LocateFileInStandardFolder(kDataFolder, folder, name, file, false);
      textures[i].LoadFromFile(file, false);
    }
  }
  return &textures[index];
}
