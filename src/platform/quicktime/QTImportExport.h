// Graphics importers and exporters of the media layer, chosen by file type: PNG ('PNGf') on
// libpng, JPEG ('JPEG') on libjpeg, pictures ('PICT') of the picture layer, and the formats Qt's
// image readers and writers offer ('BMPf', 'GIFf', 'TIFF' where present). A component is opened
// for one job and closed with CloseComponent.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/QTCompression.h"
#include "platform/quicktime/QTFiles.h"
#include "platform/quicktime/QTPictures.h"

typedef struct ComponentRecord* ComponentInstance;
typedef ComponentInstance GraphicsImportComponent;
typedef ComponentInstance GraphicsExportComponent;
typedef SInt32 ComponentResult;

enum : OSType {
  GraphicsImporterComponentType = 'grip',
  GraphicsExporterComponentType = 'grex',
};

enum : OSType {
  kQTFileTypePicture = 'PICT',
  kQTFileTypeJPEG = 'JPEG',
  kQTFileTypePNG = 'PNGf',
  kQTFileTypeBMP = 'BMPf',
  kQTFileTypeGIF = 'GIFf',
  kQTFileTypeTIFF = 'TIFF',
};

// A data reference to bytes in memory: a handle holding the Handle of the bytes (which stay the
// caller's). Importers take it beside file references (AliasDataHandlerSubType).
enum : OSType { HandleDataHandlerSubType = 'hndl' };

enum : OSErr {
  userCanceledErr = -128,
  badComponentType = -2005,  // no component of that type and subtype
  invalidComponentID = -3000,
};

// Opens the component of the type ('grip' or 'grex') for the file type; badComponentType and a
// null instance when there is none.
OSErr OpenADefaultComponent(OSType componentType, OSType componentSubType,
                            ComponentInstance* instance);
OSErr CloseComponent(ComponentInstance instance);
// The file type a component handles.
OSType GetComponentSubType(ComponentInstance instance);

// Importers. GetGraphicsImporterForDataRef reads the file (or the bytes of a handle data
// reference) and picks the importer by its contents: cantFindHandler when none recognises them.
OSErr GetGraphicsImporterForDataRef(Handle dataRef, OSType dataRefType,
                                    GraphicsImportComponent* importer);
ComponentResult GraphicsImportSetDataReference(GraphicsImportComponent importer, Handle dataRef,
                                               OSType dataRefType);
// The importer reads a copy of the handle's bytes (a file's contents).
ComponentResult GraphicsImportSetDataHandle(GraphicsImportComponent importer, Handle data);
ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* bounds);
// A new picture of the image (the caller's); codecErr for damaged data.
ComponentResult GraphicsImportGetAsPicture(GraphicsImportComponent importer, PicHandle* picture);
// Writes the image as a picture file (512 zero bytes, then the picture) to the data reference.
ComponentResult GraphicsImportSaveAsPictureToDataRef(GraphicsImportComponent importer,
                                                     Handle dataRef, OSType dataRefType);
// The modal export dialog: the user picks a file and one of the exporters' formats, and the
// image is exported there at the normal quality. Arguments may be null; userCanceledErr when
// the user cancels.
ComponentResult GraphicsImportDoExportImageFileDialog(GraphicsImportComponent importer,
                                                      const FSSpec* defaultSpec,
                                                      ConstStr255Param prompt, void* filterProc,
                                                      OSType* exportedType, FSSpec* exportedSpec,
                                                      ScriptCode* scriptTag);

// Exporters.
// The exporter keeps a copy of the picture; paramErr for a null or frameless picture.
ComponentResult GraphicsExportSetInputPicture(GraphicsExportComponent exporter, PicHandle picture);
ComponentResult GraphicsExportSetCompressionQuality(GraphicsExportComponent exporter,
                                                    CodecQ quality);
// With the flag set, image data already in the exporter's format (a picture that is one JPEG
// image, exported as JPEG) is written as it is instead of being compressed again.
ComponentResult GraphicsExportSetDontRecompress(GraphicsExportComponent exporter,
                                                Boolean dontRecompress);
ComponentResult GraphicsExportSetOutputDataReference(GraphicsExportComponent exporter,
                                                     Handle dataRef, OSType dataRefType);
// Writes the file; the size written goes to the out argument when one is given.
ComponentResult GraphicsExportDoExport(GraphicsExportComponent exporter, UInt32* sizeWritten);

// The export dialog as tests script it: instead of showing the dialog, the hook answers the
// native path and file type (false: cancelled). Null shows the dialog again.
typedef bool (*QTExportDialogHook)(std::string& nativePath, OSType& fileType);
void QTSetExportDialogHook(QTExportDialogHook hook);
// The dialog itself: a save dialog with a choice of the exporters' formats; the extension of
// the chosen format is added when the name has none. False when cancelled.
bool QTRunExportDialog(std::string& nativePath, OSType& fileType);

// For the dialog: the file types with an exporter, their names and extensions.
struct QTExportFormat {
  OSType type;
  const char* name;
  const char* extension;
};
std::vector<QTExportFormat> QTAvailableExportFormats();
// Writes an exporter's output for a picture (copied bytes) to a native path.
OSErr QTExportPictureBytes(const std::vector<uint8_t>& picture, OSType fileType, CodecQ quality,
                           bool dontRecompress, const std::string& nativePath, UInt32* sizeWritten);
