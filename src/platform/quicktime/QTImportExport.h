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
#include "platform/quicktime/QTQuickDraw.h"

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

// Drawing an importer's image into an offscreen world.
typedef SInt32 Fixed;  // 16.16
inline constexpr Fixed fixed1 = 0x10000;
inline Fixed X2Fix(double x) {
  return static_cast<Fixed>(x * 65536.0);
}
inline double Fix2X(Fixed x) {
  return x / 65536.0;
}
struct MatrixRecord {
  Fixed matrix[3][3];
};
void SetIdentityMatrix(MatrixRecord* matrix);
// Scales about the point (aboutX, aboutY).
void ScaleMatrix(MatrixRecord* matrix, Fixed scaleX, Fixed scaleY, Fixed aboutX, Fixed aboutY);

struct ImageDescription {
  SInt32 idSize;
  CodecType cType;
  SInt16 width;
  SInt16 height;
  SInt16 depth;  // 8 grey, 24 colour, 32 colour with alpha
};
typedef ImageDescription* ImageDescriptionPtr;
typedef ImageDescriptionPtr* ImageDescriptionHandle;

// A 'BGRA' world whose pixels are the caller's memory (rowBytes a row, the bounds' height of
// rows); the memory stays the caller's and must outlive the world. paramErr for another pixel
// format, an empty bounds or row bytes that are not 4 a pixel.
QDErr QTNewGWorldFromPtr(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table,
                         GDHandle device, GWorldFlags flags, void* baseAddr, SInt32 rowBytes);
// The transformation from the image's natural bounds to the world's pixels (identity to start).
ComponentResult GraphicsImportSetMatrix(GraphicsImportComponent importer,
                                        const MatrixRecord* matrix);
ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent importer, CGrafPtr port,
                                        GDHandle device);
// codecLosslessQuality and above: smooth scaling; below: nearest pixel.
ComponentResult GraphicsImportSetQuality(GraphicsImportComponent importer, CodecQ quality);
// Draws the image, transformed by the matrix, into the world's 'BGRA' pixels, clipped to the
// world's bounds; paramErr without a world.
ComponentResult GraphicsImportDraw(GraphicsImportComponent importer);
// A new handle (the caller disposes of it) describing the image's size and depth.
ComponentResult GraphicsImportGetImageDescription(GraphicsImportComponent importer,
                                                  ImageDescriptionHandle* description);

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
