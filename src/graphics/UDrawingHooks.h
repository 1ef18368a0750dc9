// What the drawing layer asks of the program built on it: the sky view it draws (its projection,
// frame and printing state), the edition, the drawing preferences, the theme's backdrop and the
// folders its files come from. The program installs its answers at start; until then (tools, the
// drawing layer's own tests) every slot answers as the layer does with no edition, no
// application object and no scene.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class LFile;
class LString;
class TCartesian;
class TScene;
struct QDColour;

struct SDrawingHooks {
  // The sky view being drawn --------------------------------------------------------------------

  // The window point of a direction in a frame (the projector's frame types); true when it is
  // in front of the viewer. Default: never.
  bool (*skyToWindow)(TScene* scene, SInt32 frameType, const TCartesian& direction,
                      FPoint& out) = nullptr;
  // The window point of a direction in view coordinates. Default: none (false).
  bool (*viewToWindow)(TScene* scene, const TCartesian& view, FPoint& out) = nullptr;
  // The view direction of a window point, wherever it lies. Default: out left as it is.
  void (*windowToView)(TScene* scene, const FPoint& point, TCartesian& out) = nullptr;
  // The projection's scale (pixels per radian) and its number. Default 0 for both.
  double (*projectionScale)(TScene* scene) = nullptr;
  SInt32 (*projectionId)(TScene* scene) = nullptr;
  // The view's frame in window coordinates. Default: an empty rectangle.
  FRect (*viewFrame)(TScene* scene) = nullptr;
  // The view is printed (or drawn with inverted colours). Default false.
  bool (*isPrinting)(TScene* scene) = nullptr;
  // The number of the frame being drawn. Default 0.
  SInt32 (*frameNumber)() = nullptr;

  // The edition ------------------------------------------------------------------------------

  // Every view draws with one context that is never deleted; the edition is made first when
  // there is none yet. Default false.
  bool (*isRenderEdition)() = nullptr;
  // The edition drives a dome (textures up to 2048 pixels); made first as above. Default false.
  bool (*isDomeEdition)() = nullptr;
  // The edition projects onto a dome (sky quads are subdivided further). Default false.
  bool (*usesDomeProjection)() = nullptr;
  // Fills the edition's placeholders into an alert's text. Default: the text as it is.
  void (*expandPlaceholders)(LString& text) = nullptr;

  // The drawing preferences (defaults: the factory values) -------------------------------------

  // The user's switch that lets views draw with OpenGL. Default false (no application object).
  bool (*useOpenGL)() = nullptr;

  // Polygon smoothing for star sprites and lines (false), at the nicest hint (false).
  bool (*smoothPolygons)() = nullptr;
  bool (*nicestSmoothing)() = nullptr;
  // Multisampled pixel formats (false) and the chosen sample level, 1 to 3 (2).
  bool (*multisample)() = nullptr;
  SInt32 (*multisampleLevel)() = nullptr;
  // Text labels are placed at fractional positions (true).
  bool (*smoothLabelPositions)() = nullptr;
  // The pixel format index to use (below 1: choose one) and the video memory in megabytes to
  // assume (below 33: determine it). Default 0 for both.
  SInt32 (*pixelFormatOverride)() = nullptr;
  SInt32 (*videoMemoryOverride)() = nullptr;
  // The factor scaled line widths are multiplied by (1).
  double (*lineWidthFactor)() = nullptr;
  // The star image set's folder name; empty for the standard set (empty).
  std::string (*starImageSet)() = nullptr;
  // Textures are uploaded compressed (false); stars are drawn from vertex arrays (true).
  bool (*compressTextures)() = nullptr;
  bool (*starVertexArrays)() = nullptr;
  // Planet surfaces show a specular highlight (false).
  bool (*specularHighlights)() = nullptr;

  // The theme and the folders ------------------------------------------------------------------

  // The theme's background colour when it draws a backdrop. Default: no backdrop (false).
  bool (*backdropColour)(QDColour& out) = nullptr;
  // The file `name` in a sub-folder of the data folder; true when it exists. Default: none.
  bool (*findDataFile)(const LString& subFolder, const LString& name, LFile& out) = nullptr;
  // The file `name` in the edition's part of the user's folder, the folders made. Default: out
  // left empty (there is no user's folder).
  void (*userFile)(const LString& name, LFile& out) = nullptr;
};

// The installed answers; every slot is set (a default where none was installed).
const SDrawingHooks& DrawingHooks();
// Replaces every answer; a null slot takes the default.
void InstallDrawingHooks(const SDrawingHooks& hooks);
