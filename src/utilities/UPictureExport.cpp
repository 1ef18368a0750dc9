/*
 * Exports pictures through the media layer's graphics importer and exporter components. Each
 * export keeps its data reference, file data, components and the caller's picture in an ExportJob
 * whose destructor gives them all back and nulls the caller's picture, on return or exception.
 * Failures raise errors that the catch blocks turn into an alert chosen by the stage variable,
 * which is advanced before each step.
 */
#include "utilities/UPictureExport.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UModalWindows.h"
#include "graphics/TUITexture.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "utilities/UPictureImport.h"

namespace {

// Stages of an export: they pick the alert shown when it fails.
constexpr SInt32 kStageNone = 0;
constexpr SInt32 kStageMemory = -108;
constexpr SInt32 kStageOpenComponent = -2005;
constexpr SInt32 kStageComponentRefused = -2007;

void ShowStageAlert(SInt32 stage) {
  // Memory stage shows strings 5 and 6, component opening 7 and 8, and any other stage, none
  // included, 9 and 10.
  SInt16 message = 9, info = 10;
  if (stage == kStageMemory) {
    message = 5;
    info = 6;
  } else if (stage == kStageOpenComponent) {
    message = 7;
    info = 8;
  }
  ShowAlert(kImageAlertStrings, LStr255(kImageAlertStrings, message),
            LStr255(kImageAlertStrings, info), 32766, 0x7FFF, 0x7FFF, nullptr);
}

// The components, blocks and picture an export holds, given back however it ends.
struct ExportJob {
  Handle dataRef = nullptr;
  OSType dataRefType = 0;
  Handle fileData = nullptr;
  ComponentInstance importer = nullptr;
  ComponentInstance exporter = nullptr;
  PicHandle* picture = nullptr;

  // Runs however the function ends; nulling through the stored pointer leaves the caller with no
  // handle to the killed picture.
  ~ExportJob() {
    if (importer) CloseComponent(importer);
    if (exporter) CloseComponent(exporter);
    DisposeHandle(fileData);
    DisposeHandle(dataRef);
    if (picture && *picture) {
      KillPicture(*picture);
      *picture = nullptr;
    }
  }
};

// The picture written as a picture file through the picture importer; answers the last step's
// result.
OSErr WritePictureFile(ExportJob& job, PicHandle& picture) {
  // Each failing step before the last raises; the save's own result is returned for the caller to
  // check.
  job.fileData = PictureToFileData(picture);
  if (!job.fileData) RaiseError('asrt');
  if (OpenADefaultComponent(GraphicsImporterComponentType, kQTFileTypePicture, &job.importer))
    RaiseError('asrt');
  if (GraphicsImportSetDataHandle(job.importer, job.fileData)) RaiseError('asrt');
  return GraphicsImportSaveAsPictureToDataRef(job.importer, job.dataRef, job.dataRefType);
}

// Replaces the picture by one holding it compressed as JPEG; a picture that cannot be
// compressed stays as it is.
void RecompressPictureAsJPEG(PicHandle& picture) {
  if (!picture) return;
  // An empty handle is the destination; on failure it is disposed and the original kept, on
  // success the original is killed and replaced, so the job later kills the compressed one.
  Handle block = NewHandle(0);
  if (!block) return;
  PicHandle compressed = reinterpret_cast<PicHandle>(block);
  if (CompressPicture(picture, compressed, codecNormalQuality, kJPEGCodecType) != noErr) {
    DisposeHandle(block);
    return;
  }
  KillPicture(picture);
  picture = compressed;
}

bool IsGIFFile(const LFile& file) {
  std::string extension;
  if (!file.GetExtension(extension)) return false;
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Case-insensitive: the lower-cased extension is searched for .gif.
  return extension.find(".gif") != std::string::npos;
}

}  // namespace

bool ExportPictureToFile(LFile& file, PicHandle& picture, SInt32 quality, OSType fileType) {
  // A null picture answers false without an alert.
  if (!picture) return false;
  ExportJob job;
  job.picture = &picture;
  SInt32 stage = kStageNone;
  try {
    // A failure here is at stage none and shows the general alert.
    if (file.MakeDataReference(job.dataRef, job.dataRefType) != noErr) RaiseError('asrt');
    // 'PICT' goes through the importer's picture save instead of an exporter.
    if (fileType == kQTFileTypePicture) {
      stage = kStageComponentRefused;
      if (WritePictureFile(job, picture) != noErr) RaiseError('asrt');
      return true;
    }
    stage = kStageOpenComponent;
    if (OpenADefaultComponent(GraphicsExporterComponentType, fileType, &job.exporter))
      RaiseError('asrt');
    stage = kStageComponentRefused;
    if (GraphicsExportSetInputPicture(job.exporter, picture)) RaiseError('asrt');
    GraphicsExportSetCompressionQuality(job.exporter, quality);
    // The existing file is deleted before the output is set; the answer is then whether the export
    // left a file.
    file.Delete();
    if (GraphicsExportSetOutputDataReference(job.exporter, job.dataRef, job.dataRefType))
      RaiseError('asrt');
    if (GraphicsExportDoExport(job.exporter, nullptr)) RaiseError('asrt');
    return file.Exists();
  } catch (...) {
    ShowStageAlert(stage);
    return false;
  }
}

bool ExportPictureToSpec(const SFileSpec& spec, PicHandle& picture, SInt32 quality,
                         OSType fileType) {
  LFile file(spec);
  return ExportPictureToFile(file, picture, quality, fileType);
}

bool ExportGWorldToFile(LFile& file, GWorldPtr world, SInt32 quality, OSType fileType) {
  PicHandle picture = PictureFromGWorld(world);
  return ExportPictureToFile(file, picture, quality, fileType);
}

void ExportPictureWithDialog(PicHandle& picture) {
  ExportJob job;
  job.picture = &picture;
  // Memory stage first, because converting the picture to file data comes first.
  SInt32 stage = kStageMemory;
  bool dialogRan = false;
  try {
    job.fileData = PictureToFileData(picture);
    if (!job.fileData) RaiseError('asrt');
    stage = kStageOpenComponent;
    if (OpenADefaultComponent(GraphicsImporterComponentType, kQTFileTypePicture, &job.importer))
      RaiseError('asrt');
    stage = kStageComponentRefused;
    if (GraphicsImportSetDataHandle(job.importer, job.fileData)) RaiseError('asrt');
    StModalWindowsDisabler disabled;
    // From here on a failure shows no alert, since the dialog has been reached.
    dialogRan = true;
    GraphicsImportDoExportImageFileDialog(job.importer, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
  } catch (...) {
    if (!dialogRan) ShowStageAlert(stage);
  }
}

bool ConvertImageFile(const LFile& source, LFile& destination, SInt32 quality, OSType fileType) {
  // The picture before the job that gives it back: the job goes first.
  PicHandle picture = PictureFromFile(source);
  ExportJob job;
  job.picture = &picture;
  // A GIF source is recompressed as JPEG before export, replacing the picture the job will
  // release.
  if (IsGIFFile(source)) RecompressPictureAsJPEG(picture);
  // Stage none until the destination exists and has a data reference, so a failure there answers
  // false with no alert.
  SInt32 stage = kStageNone;
  try {
    if (!destination.CreateEmptyFile() ||
        destination.MakeDataReference(job.dataRef, job.dataRefType) != noErr)
      RaiseError('asrt');
    OSErr last;
    if (fileType == kQTFileTypePicture) {
      stage = kStageComponentRefused;
      last = WritePictureFile(job, picture);
    } else {
      stage = kStageOpenComponent;
      OpenADefaultComponent(GraphicsExporterComponentType, fileType, &job.exporter);
      GraphicsExportSetCompressionQuality(job.exporter, quality);
      GraphicsExportSetDontRecompress(job.exporter, 1);
      GraphicsExportSetInputPicture(job.exporter, picture);
      GraphicsExportSetOutputDataReference(job.exporter, job.dataRef, job.dataRefType);
      last = GraphicsExportDoExport(job.exporter, nullptr);
    }
    if (last != noErr) RaiseError('asrt');
    return true;
  } catch (...) {
    if (stage != kStageNone) ShowStageAlert(stage);
    return false;
  }
}

bool SaveClipboardPicture(LFile& file, bool withDialog) {
  PicHandle picture = PictureFromClipboard();
  // An empty clipboard has nothing to save.
  if (!picture) return false;
  if (withDialog) {
    ExportPictureWithDialog(picture);
    // The dialog path always answers false, whatever the user did.
    return false;
  }
  return ExportPictureToFile(file, picture, kNormalExportQuality, kQTFileTypePicture);
}

void CopyImageFileToClipboard(const LFile& file) {
  TUITexture texture;
  // Copied only when the file loaded.
  if (texture.LoadFromFile(file, false)) texture.CopyToClipboard();
}
