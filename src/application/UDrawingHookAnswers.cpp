// The application's answers to the drawing layer's hooks: the scene and its projector, the
// edition, the preference record, the theme and the standard folders.
#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "application/UHookAnswers.h"
#include "application/UTheme.h"
#include "framework/core/LFile.h"
#include "graphics/UDrawingHooks.h"
#include "layers/UStandardFolders.h"
#include "planets/UPlanetLayerServices.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"

namespace {

// The sky view.
bool SkyToWindow(TScene* scene, SInt32 frameType, const TCartesian& direction, FPoint& out) {
  // The sky-view answers go straight through the scene's projector; both the scene and its
  // projector must be non-null, as nothing here checks them.
  return scene->GetProjector()->VectorToWindowPoint(frameType, direction, out);
}
bool ViewToWindow(TScene* scene, const TCartesian& view, FPoint& out) {
  return scene->GetProjector()->ProjectToWindow(view, out);
}
void WindowToView(TScene* scene, const FPoint& point, TCartesian& out) {
  // The unchecked conversion returns no success flag, so the caller always gets a view vector even
  // for a point outside the projection.
  scene->GetProjector()->ScreenToViewUnchecked(point, out);
}
double ProjectionScale(TScene* scene) {
  return scene->GetProjector()->GetScale();
}
SInt32 ProjectionId(TScene* scene) {
  return scene->GetProjector()->GetProjectionId();
}
FRect ViewFrame(TScene* scene) {
  return scene->GetViewFrameF();
}
bool IsPrinting(TScene* scene) {
  return scene->IsPrinting();
}

// The edition; the render and dome questions make it when there is none yet.
bool IsRenderEdition() {
  return TProduct::GetProduct(true)->IsRenderEdition();
}
bool IsDomeEdition() {
  return TProduct::GetProduct(true)->IsDomeEdition();
}
bool UsesDomeProjection() {
  // Unlike the two questions above, this one never makes the product and answers false before one
  // exists.
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->UsesDomeProjection();
}
void ExpandPlaceholders(LString& text) {
  TProduct::GetProduct(true)->ExpandPlaceholders(text);
}

// The preference record and the application's settings.
bool SmoothPolygons() {
  // The preference answers read the current record at each call, so a change applies at the next
  // draw; the field names are used as they stand.
  return CurrentPreferences().fOpenGLSwitch160;
}
bool NicestSmoothing() {
  return CurrentPreferences().fOpenGLSwitch63;
}
bool Multisample() {
  return CurrentPreferences().fOpenGLSwitch168;
}
SInt32 MultisampleLevel() {
  // The level is passed on as stored, with no range check here.
  return CurrentPreferences().fOpenGLNumber169;
}
bool SmoothLabelPositions() {
  return CurrentPreferences().fOpenGLSwitch66;
}
SInt32 PixelFormatOverride() {
  return CurrentPreferences().fOpenGLSetting178;
}
SInt32 VideoMemoryOverride() {
  return CurrentPreferences().fOpenGLSetting180;
}
double LineWidthFactor() {
  return CurrentPreferences().fLineWidthFactor;
}
std::string StarImageSet() {
  return CurrentPreferences().fTextureSetName;
}
bool CompressTextures() {
  const TXApplication* application = TXApplication::GetApplication();
  // False until the application object exists.
  return application && application->fTextureCompression;
}
bool StarVertexArrays() {
  // Read from the application settings, not from the preference record.
  return CurrentApplicationSettings().fStarVertexArrays;
}

// The theme and the folders.
bool BackdropColour(QDColour& out) {
  // Without a theme backdrop the answer is false and out is left untouched.
  if (!ThemeHasBackdrop()) return false;
  GetThemeBackgroundColour(out);
  return true;
}
bool FindDataFile(const LString& subFolder, const LString& name, LFile& out) {
  // Found only when the standard-folder search returns noErr; the false argument is passed through
  // unchanged.
  return LocateFileInStandardFolder(kDataFolder, subFolder, name, out, false) == noErr;
}
void UserFile(const LString& name, LFile& out) {
  // The start-up sets up the user's folder; a process that has not (a tool, a test) does it now.
  LFile folder;
  // The folder query is used only for its result; when no preferences folder is known yet it is
  // set up before the file is looked for.
  if (!GetStandardFolderFile(kPreferencesFolder, folder)) InitPreferencesFolder();
  LocateFileInPreferencesFolder(name, out, true);
}

}  // namespace

// The frame number, the OpenGL switch and the specular-highlight answers come from other modules;
// every field is filled before the record is installed in one call.
void InstallDrawingHookAnswers() {
  SDrawingHooks hooks;
  hooks.skyToWindow = &SkyToWindow;
  hooks.viewToWindow = &ViewToWindow;
  hooks.windowToView = &WindowToView;
  hooks.projectionScale = &ProjectionScale;
  hooks.projectionId = &ProjectionId;
  hooks.viewFrame = &ViewFrame;
  hooks.isPrinting = &IsPrinting;
  hooks.frameNumber = &GetFrameNumber;
  hooks.isRenderEdition = &IsRenderEdition;
  hooks.isDomeEdition = &IsDomeEdition;
  hooks.usesDomeProjection = &UsesDomeProjection;
  hooks.expandPlaceholders = &ExpandPlaceholders;
  hooks.useOpenGL = &IsOpenGLSettingOn;
  hooks.smoothPolygons = &SmoothPolygons;
  hooks.nicestSmoothing = &NicestSmoothing;
  hooks.multisample = &Multisample;
  hooks.multisampleLevel = &MultisampleLevel;
  hooks.smoothLabelPositions = &SmoothLabelPositions;
  hooks.pixelFormatOverride = &PixelFormatOverride;
  hooks.videoMemoryOverride = &VideoMemoryOverride;
  hooks.lineWidthFactor = &LineWidthFactor;
  hooks.starImageSet = &StarImageSet;
  hooks.compressTextures = &CompressTextures;
  hooks.starVertexArrays = &StarVertexArrays;
  hooks.specularHighlights = &IsPlanetSpecularHighlightOn;
  hooks.backdropColour = &BackdropColour;
  hooks.findDataFile = &FindDataFile;
  hooks.userFile = &UserFile;
  InstallDrawingHooks(hooks);
}
