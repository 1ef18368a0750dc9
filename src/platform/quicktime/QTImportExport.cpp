#include "platform/quicktime/QTImportExport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>

#include "platform/quicktime/QTMedia.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinAnsiPath.h"

struct ComponentRecord {
  OSType type = 0;
  OSType subtype = 0;
  // Importers: the file's bytes.
  std::vector<uint8_t> data;
  bool hasData = false;
  // Exporters.
  std::vector<uint8_t> picture;
  CodecQ quality = codecNormalQuality;
  bool dontRecompress = false;
  std::string outputPath;  // native
  // Importers drawing into a world.
  MatrixRecord matrix = {{{fixed1, 0, 0}, {0, fixed1, 0}, {0, 0, fixed1}}};
  GWorldPtr world = nullptr;
  CodecQ drawQuality = codecNormalQuality;
};

namespace {

// Files larger than this are not read as images.
constexpr uintmax_t kMaxImageFileSize = uintmax_t(1) << 30;

struct FormatInfo {
  OSType type;
  const char* qtFormat;  // null: handled by our own codecs
  const char* name;
  const char* extension;
};

const FormatInfo kFormats[] = {
    {kQTFileTypePNG, nullptr, "PNG", "png"},      {kQTFileTypeJPEG, nullptr, "JPEG", "jpg"},
    {kQTFileTypePicture, nullptr, "PICT", "pct"}, {kQTFileTypeBMP, "bmp", "BMP", "bmp"},
    {kQTFileTypeGIF, "gif", "GIF", "gif"},        {kQTFileTypeTIFF, "tiff", "TIFF", "tif"},
};

const FormatInfo* FindFormat(OSType type) {
  for (const FormatInfo& f : kFormats)
    if (f.type == type) return &f;
  return nullptr;
}

bool HasImporter(OSType type) {
  const FormatInfo* f = FindFormat(type);
  return f && (!f->qtFormat || QtCanReadImageFormat(f->qtFormat));
}

bool HasExporter(OSType type) {
  const FormatInfo* f = FindFormat(type);
  return f && (!f->qtFormat || QtCanWriteImageFormat(f->qtFormat));
}

std::set<ComponentRecord*>& Live() {
  static std::set<ComponentRecord*> live;
  return live;
}

ComponentRecord* Valid(ComponentInstance instance, OSType type) {
  return instance && Live().count(instance) && instance->type == type ? instance : nullptr;
}

QTExportDialogHook gDialogHook = nullptr;

// The native path a data reference names.
bool PathOfDataRef(Handle dataRef, OSType dataRefType, std::string& path) {
  if (!dataRef || !*dataRef || dataRefType != AliasDataHandlerSubType) return false;
  const SInt32 size = GetHandleSize(dataRef);
  const std::string ansi(*dataRef, strnlen(*dataRef, size_t(size)));
  if (ansi.empty()) return false;
  path = WinAnsiPath::ToNative(ansi);
  return true;
}

OSErr ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return fnfErr;
  if (size > kMaxImageFileSize) return codecSizeErr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fnfErr;
  out.resize(size_t(size));
  if (size && !in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size))) return ioErr;
  return noErr;
}

// The bytes a data reference names: a file's contents or a handle's bytes.
OSErr ReadDataRefInto(Handle dataRef, OSType dataRefType, std::vector<uint8_t>& out) {
  if (dataRefType == HandleDataHandlerSubType) {
    if (!dataRef || !*dataRef || GetHandleSize(dataRef) < SInt32(sizeof(Handle))) return paramErr;
    Handle data = nullptr;
    std::memcpy(&data, *dataRef, sizeof data);
    if (!data || !*data) return paramErr;
    const SInt32 size = GetHandleSize(data);
    if (uintmax_t(size) > kMaxImageFileSize) return codecSizeErr;
    const auto* p = reinterpret_cast<const uint8_t*>(*data);
    out.assign(p, p + size);
    return noErr;
  }
  std::string path;
  if (!PathOfDataRef(dataRef, dataRefType, path)) return paramErr;
  return ReadWholeFile(path, out);
}

// The bytes a data reference names, or memFullErr when they cannot be held.
OSErr ReadDataRef(Handle dataRef, OSType dataRefType, std::vector<uint8_t>& out) {
  try {
    return ReadDataRefInto(dataRef, dataRefType, out);
  } catch (const std::bad_alloc&) {
    out.clear();
    return memFullErr;
  }
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Writes beside the target, then puts the new file in its place.
OSErr WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errno == ENOENT ? dirNFErr : ioErr;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      close(fd);
      unlink(temp.c_str());
      return dskFulErr;
    }
    done += size_t(n);
  }
  fchmod(fd, 0666 & ~CurrentUmask());
  if (close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return ioErr;
  }
  return noErr;
}

OSType TypeOfContents(const std::vector<uint8_t>& d) {
  if (d.size() >= 8 && std::memcmp(d.data(), "\x89PNG\r\n\x1A\n", 8) == 0) return kQTFileTypePNG;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return kQTFileTypeJPEG;
  if (PicHandle p = QTPictureFromFileBytes(d.data(), d.size())) {
    DisposeHandle(reinterpret_cast<Handle>(p));
    return kQTFileTypePicture;
  }
  const std::string qt = QtDetectImageFormat(d.data(), d.size());
  for (const FormatInfo& f : kFormats)
    if (f.qtFormat && qt == f.qtFormat && QtCanReadImageFormat(qt)) return f.type;
  return 0;
}

// The importer's image as a new picture, by its type.
OSErr DecodeAsPicture(const ComponentRecord& c, PicHandle& picture) {
  const uint8_t* d = c.data.data();
  const size_t n = c.data.size();
  QTImage image;
  OSErr err = noErr;
  switch (c.subtype) {
    case kQTFileTypePicture:
      picture = QTPictureFromFileBytes(d, n);
      return picture ? OSErr(noErr) : OSErr(codecErr);
    case kQTFileTypePNG:
      err = DecodePNG(d, n, image);
      break;
    case kQTFileTypeJPEG:
      err = DecodeJPEG(d, n, image);
      break;
    default:
      err = QtDecodeImage(d, n, image);
      if (err == cantFindHandler) err = codecErr;
      break;
  }
  if (err) return err;
  picture = QTNewPictureFromImage(image);
  return picture ? noErr : memFullErr;
}

// The importer's image as a new picture; memFullErr when the memory for it cannot be had.
OSErr ImportPicture(const ComponentRecord& c, PicHandle& picture) {
  picture = nullptr;
  if (!c.hasData) return paramErr;
  try {
    return DecodeAsPicture(c, picture);
  } catch (const std::bad_alloc&) {
    DisposeHandle(reinterpret_cast<Handle>(picture));
    picture = nullptr;
    return memFullErr;
  }
}

// The importer's image as pixels; memFullErr when the memory for it cannot be had.
OSErr ImportPixels(const ComponentRecord& c, QTImage& image) {
  if (!c.hasData) return paramErr;
  try {
    switch (c.subtype) {
      case kQTFileTypePNG:
        return DecodePNG(c.data.data(), c.data.size(), image);
      case kQTFileTypeJPEG:
        return DecodeJPEG(c.data.data(), c.data.size(), image);
      case kQTFileTypePicture: {
        PicHandle picture = QTPictureFromFileBytes(c.data.data(), c.data.size());
        if (!picture) return codecErr;
        const OSErr err = QTRenderPicture(picture, image);
        DisposeHandle(reinterpret_cast<Handle>(picture));
        return err;
      }
      default: {
        const OSErr err = QtDecodeImage(c.data.data(), c.data.size(), image);
        return err == cantFindHandler ? OSErr(codecErr) : err;
      }
    }
  } catch (const std::bad_alloc&) {
    image = QTImage();
    return memFullErr;
  }
}

// One channel of a pixel (shift 0 blue, 8 green, 16 red, 24 alpha), sampled at a source
// position: the nearest pixel, or the four around it weighted.
uint8_t Sample(const QTImage& image, double x, double y, int shift, bool smooth) {
  auto at = [&](SInt32 px, SInt32 py) {
    px = std::clamp(px, SInt32(0), image.width - 1);
    py = std::clamp(py, SInt32(0), image.height - 1);
    return double((image.At(px, py) >> shift) & 0xFF);
  };
  if (!smooth) return static_cast<uint8_t>(at(SInt32(x), SInt32(y)));
  const double fx = x - 0.5, fy = y - 0.5;
  const SInt32 x0 = SInt32(std::floor(fx)), y0 = SInt32(std::floor(fy));
  const double wx = fx - x0, wy = fy - y0;
  const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * wx;
  const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * wx;
  return static_cast<uint8_t>(std::lround(top + (bottom - top) * wy));
}

std::vector<uint8_t> BytesOfHandle(Handle h) {
  if (!h || !*h) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(*h);
  return std::vector<uint8_t>(p, p + GetHandleSize(h));
}

}  // namespace

OSErr OpenADefaultComponent(OSType componentType, OSType componentSubType,
                            ComponentInstance* instance) {
  if (!instance) return paramErr;
  *instance = nullptr;
  const bool known =
      componentType == GraphicsImporterComponentType
          ? HasImporter(componentSubType)
          : componentType == GraphicsExporterComponentType && HasExporter(componentSubType);
  if (!known) return badComponentType;
  auto* c = new ComponentRecord;
  c->type = componentType;
  c->subtype = componentSubType;
  Live().insert(c);
  *instance = c;
  return noErr;
}

OSErr CloseComponent(ComponentInstance instance) {
  if (!instance || !Live().erase(instance)) return invalidComponentID;
  delete instance;
  return noErr;
}

OSType GetComponentSubType(ComponentInstance instance) {
  return instance && Live().count(instance) ? instance->subtype : 0;
}

OSErr GetGraphicsImporterForDataRef(Handle dataRef, OSType dataRefType,
                                    GraphicsImportComponent* importer) {
  if (!importer) return paramErr;
  *importer = nullptr;
  std::vector<uint8_t> bytes;
  if (OSErr err = ReadDataRef(dataRef, dataRefType, bytes)) return err;
  const OSType type = TypeOfContents(bytes);
  if (!type) return cantFindHandler;
  if (OSErr err = OpenADefaultComponent(GraphicsImporterComponentType, type, importer)) return err;
  (*importer)->data = std::move(bytes);
  (*importer)->hasData = true;
  return noErr;
}

ComponentResult GraphicsImportSetDataReference(GraphicsImportComponent importer, Handle dataRef,
                                               OSType dataRefType) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  if (OSErr err = ReadDataRef(dataRef, dataRefType, c->data)) return err;
  c->hasData = true;
  return noErr;
}

ComponentResult GraphicsImportSetDataHandle(GraphicsImportComponent importer, Handle data) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  if (!data || !*data) return paramErr;
  c->data = BytesOfHandle(data);
  c->hasData = true;
  return noErr;
}

ComponentResult GraphicsImportGetNaturalBounds(GraphicsImportComponent importer, Rect* bounds) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  if (!bounds) return paramErr;
  PicHandle picture = nullptr;
  if (OSErr err = ImportPicture(*c, picture)) return err;
  QTGetPictureFrame(picture, *bounds);
  DisposeHandle(reinterpret_cast<Handle>(picture));
  return noErr;
}

ComponentResult GraphicsImportGetAsPicture(GraphicsImportComponent importer, PicHandle* picture) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  if (!picture) return paramErr;
  return ImportPicture(*c, *picture);
}

ComponentResult GraphicsImportSaveAsPictureToDataRef(GraphicsImportComponent importer,
                                                     Handle dataRef, OSType dataRefType) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  std::string path;
  if (!PathOfDataRef(dataRef, dataRefType, path)) return paramErr;
  PicHandle picture = nullptr;
  if (OSErr err = ImportPicture(*c, picture)) return err;
  const std::vector<uint8_t> bytes = BytesOfHandle(reinterpret_cast<Handle>(picture));
  DisposeHandle(reinterpret_cast<Handle>(picture));
  return QTExportPictureBytes(bytes, kQTFileTypePicture, codecNormalQuality, false, path, nullptr);
}

ComponentResult GraphicsImportDoExportImageFileDialog(GraphicsImportComponent importer,
                                                      const FSSpec*, ConstStr255Param, void*,
                                                      OSType* exportedType, FSSpec* exportedSpec,
                                                      ScriptCode* scriptTag) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  PicHandle picture = nullptr;
  if (OSErr err = ImportPicture(*c, picture)) return err;
  const std::vector<uint8_t> bytes = BytesOfHandle(reinterpret_cast<Handle>(picture));
  DisposeHandle(reinterpret_cast<Handle>(picture));
  std::string path;
  OSType type = kQTFileTypePNG;
  const bool chosen = gDialogHook ? gDialogHook(path, type) : QTRunExportDialog(path, type);
  if (!chosen) return userCanceledErr;
  if (OSErr err = QTExportPictureBytes(bytes, type, codecNormalQuality, false, path, nullptr))
    return err;
  if (exportedType) *exportedType = type;
  if (exportedSpec)
    NativePathNameToFSSpec(WinAnsiPath::FromNative(path).c_str(), exportedSpec, kFullNativePath);
  if (scriptTag) *scriptTag = 0;
  return noErr;
}

ComponentResult GraphicsExportSetInputPicture(GraphicsExportComponent exporter, PicHandle picture) {
  ComponentRecord* c = Valid(exporter, GraphicsExporterComponentType);
  if (!c) return invalidComponentID;
  Rect frame;
  if (!QTGetPictureFrame(picture, frame) || frame.right <= frame.left || frame.bottom <= frame.top)
    return paramErr;
  c->picture = BytesOfHandle(reinterpret_cast<Handle>(picture));
  return noErr;
}

ComponentResult GraphicsExportSetCompressionQuality(GraphicsExportComponent exporter,
                                                    CodecQ quality) {
  ComponentRecord* c = Valid(exporter, GraphicsExporterComponentType);
  if (!c) return invalidComponentID;
  c->quality = quality;
  return noErr;
}

ComponentResult GraphicsExportSetDontRecompress(GraphicsExportComponent exporter,
                                                Boolean dontRecompress) {
  ComponentRecord* c = Valid(exporter, GraphicsExporterComponentType);
  if (!c) return invalidComponentID;
  c->dontRecompress = dontRecompress != 0;
  return noErr;
}

ComponentResult GraphicsExportSetOutputDataReference(GraphicsExportComponent exporter,
                                                     Handle dataRef, OSType dataRefType) {
  ComponentRecord* c = Valid(exporter, GraphicsExporterComponentType);
  if (!c) return invalidComponentID;
  if (!PathOfDataRef(dataRef, dataRefType, c->outputPath)) return paramErr;
  return noErr;
}

ComponentResult GraphicsExportDoExport(GraphicsExportComponent exporter, UInt32* sizeWritten) {
  ComponentRecord* c = Valid(exporter, GraphicsExporterComponentType);
  if (sizeWritten) *sizeWritten = 0;
  if (!c) return invalidComponentID;
  if (c->picture.empty() || c->outputPath.empty()) return paramErr;
  return QTExportPictureBytes(c->picture, c->subtype, c->quality, c->dontRecompress, c->outputPath,
                              sizeWritten);
}

void QTSetExportDialogHook(QTExportDialogHook hook) {
  gDialogHook = hook;
}

std::vector<QTExportFormat> QTAvailableExportFormats() {
  std::vector<QTExportFormat> out;
  for (const FormatInfo& f : kFormats)
    if (HasExporter(f.type)) out.push_back({f.type, f.name, f.extension});
  return out;
}

OSErr QTExportPictureBytes(const std::vector<uint8_t>& picture, OSType fileType, CodecQ quality,
                           bool dontRecompress, const std::string& nativePath,
                           UInt32* sizeWritten) {
  if (sizeWritten) *sizeWritten = 0;
  const FormatInfo* format = FindFormat(fileType);
  if (!format || !HasExporter(fileType)) return badComponentType;
  if (picture.size() < 14 || picture.size() > 0x7FFFFFFFu) return paramErr;
  Handle h = nullptr;
  if (PtrToHand(picture.data(), &h, static_cast<SInt32>(picture.size())) != noErr)
    return memFullErr;
  PicHandle pic = reinterpret_cast<PicHandle>(h);
  std::vector<uint8_t> out;
  OSErr err = noErr;
  if (fileType == kQTFileTypePicture) {
    out.assign(kPictureFileHeaderSize, 0);
    out.insert(out.end(), picture.begin(), picture.end());
  } else if (fileType == kQTFileTypeJPEG && dontRecompress && QTGetPictureJPEGData(pic, out)) {
    // Written as it is.
  } else {
    QTImage image;
    err = QTRenderPicture(pic, image);
    if (!err) {
      if (fileType == kQTFileTypePNG)
        err = EncodePNG(image, out);
      else if (fileType == kQTFileTypeJPEG)
        err = EncodeJPEG(image, JPEGQualityFromCodecQuality(quality), out);
      else
        err = QtEncodeImage(image, format->qtFormat, JPEGQualityFromCodecQuality(quality), out);
    }
  }
  DisposeHandle(h);
  if (err) return err;
  if (OSErr werr = WriteWholeFile(nativePath, out)) return werr;
  if (sizeWritten) *sizeWritten = static_cast<UInt32>(out.size());
  return noErr;
}

// Drawing into worlds

void SetIdentityMatrix(MatrixRecord* matrix) {
  if (!matrix) return;
  *matrix = MatrixRecord{{{fixed1, 0, 0}, {0, fixed1, 0}, {0, 0, fixed1}}};
}

void ScaleMatrix(MatrixRecord* matrix, Fixed scaleX, Fixed scaleY, Fixed aboutX, Fixed aboutY) {
  if (!matrix) return;
  const double sx = Fix2X(scaleX), sy = Fix2X(scaleY), ax = Fix2X(aboutX), ay = Fix2X(aboutY);
  const double scale[3][3] = {{sx, 0, 0}, {0, sy, 0}, {ax * (1 - sx), ay * (1 - sy), 1}};
  MatrixRecord out{};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += Fix2X(matrix->matrix[r][k]) * scale[k][c];
      out.matrix[r][c] = X2Fix(sum);
    }
  *matrix = out;
}

QDErr QTNewGWorldFromPtr(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle table,
                         GDHandle device, GWorldFlags flags, void* baseAddr, SInt32 rowBytes) {
  if (!world) return paramErr;
  *world = nullptr;
  if (!bounds || !baseAddr || pixelFormat != k32BGRAPixelFormat) return paramErr;
  const int64_t width = int64_t(bounds->right) - bounds->left;
  if (width <= 0 || bounds->bottom <= bounds->top || rowBytes != width * 4) return paramErr;
  if (QDErr err = QTNewGWorld(world, pixelFormat, bounds, table, device, flags)) return err;
  // The world's pixel map answers the caller's memory; the importer draws there.
  PixMapHandle pixels = GetGWorldPixMap(*world);
  (*pixels)->baseAddr = static_cast<Ptr>(baseAddr);
  return noErr;
}

ComponentResult GraphicsImportSetMatrix(GraphicsImportComponent importer,
                                        const MatrixRecord* matrix) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  if (matrix)
    c->matrix = *matrix;
  else
    SetIdentityMatrix(&c->matrix);
  return noErr;
}

ComponentResult GraphicsImportSetGWorld(GraphicsImportComponent importer, CGrafPtr port, GDHandle) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  c->world = port;
  return noErr;
}

ComponentResult GraphicsImportSetQuality(GraphicsImportComponent importer, CodecQ quality) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  c->drawQuality = quality;
  return noErr;
}

ComponentResult GraphicsImportDraw(GraphicsImportComponent importer) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  PixMapHandle pixels = c->world ? GetGWorldPixMap(c->world) : nullptr;
  if (!pixels || !*pixels || (*pixels)->pixelFormat != k32BGRAPixelFormat) return paramErr;
  Rect bounds;
  GetPortBounds(c->world, &bounds);
  const SInt32 worldWidth = bounds.right - bounds.left, worldHeight = bounds.bottom - bounds.top;
  auto* base = reinterpret_cast<uint8_t*>(GetPixBaseAddr(pixels));
  if (!base || worldWidth <= 0 || worldHeight <= 0) return paramErr;
  QTImage image;
  if (OSErr err = ImportPixels(*c, image)) return err;
  const double sx = Fix2X(c->matrix.matrix[0][0]), sy = Fix2X(c->matrix.matrix[1][1]);
  const double tx = Fix2X(c->matrix.matrix[2][0]), ty = Fix2X(c->matrix.matrix[2][1]);
  if (sx <= 0 || sy <= 0) return paramErr;
  const bool smooth = c->drawQuality >= codecLosslessQuality;
  // The world's rows are 4 bytes a pixel, without padding.
  const size_t rowBytes = size_t(worldWidth) * 4;
  auto limit = [](double v, SInt32 high) {
    return v <= 0 ? SInt32(0) : v >= high ? high : static_cast<SInt32>(v);
  };
  const SInt32 x0 = limit(std::ceil(tx - 0.5), worldWidth);
  const SInt32 y0 = limit(std::ceil(ty - 0.5), worldHeight);
  const SInt32 x1 = limit(std::ceil(tx + image.width * sx - 0.5), worldWidth);
  const SInt32 y1 = limit(std::ceil(ty + image.height * sy - 0.5), worldHeight);
  for (SInt32 y = y0; y < y1; ++y) {
    const double sourceY = (y + 0.5 - ty) / sy;
    uint8_t* row = base + size_t(y) * rowBytes;
    for (SInt32 x = x0; x < x1; ++x) {
      const double sourceX = (x + 0.5 - tx) / sx;
      uint8_t* p = row + size_t(x) * 4;
      for (int k = 0; k < 4; ++k) p[k] = Sample(image, sourceX, sourceY, 8 * k, smooth);
    }
  }
  return noErr;
}

ComponentResult GraphicsImportGetImageDescription(GraphicsImportComponent importer,
                                                  ImageDescriptionHandle* description) {
  ComponentRecord* c = Valid(importer, GraphicsImporterComponentType);
  if (!c) return invalidComponentID;
  if (!description) return paramErr;
  *description = nullptr;
  QTImage image;
  if (OSErr err = ImportPixels(*c, image)) return err;
  bool alpha = false, grey = true;
  for (uint32_t p : image.pixels) {
    alpha = alpha || (p >> 24) != 0xFF;
    grey = grey && ((p >> 16) & 0xFF) == ((p >> 8) & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF);
  }
  Handle h = NewHandleClear(SInt32(sizeof(ImageDescription)));
  if (!h) return memFullErr;
  auto* d = reinterpret_cast<ImageDescription*>(*h);
  d->idSize = SInt32(sizeof(ImageDescription));
  d->cType = c->subtype;
  d->width = static_cast<SInt16>(std::min<SInt32>(image.width, 0x7FFF));
  d->height = static_cast<SInt16>(std::min<SInt32>(image.height, 0x7FFF));
  d->depth = alpha ? 32 : grey ? 8 : 24;
  *description = reinterpret_cast<ImageDescriptionHandle>(h);
  return noErr;
}
