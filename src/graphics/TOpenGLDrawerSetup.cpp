// Turning a drawer into a working OpenGL drawer for one view: child window, pixel format, the
// context shared with the master context, the texture budget and the capability probe, every step
// traced to "OpenGLInit.log".
#include <GL/glu.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LString.h"
#include "framework/win32/LView.h"
#include "framework/win32/UModalAlerts.h"
#include "graphics/GLExtensions.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLDrawerProbe.h"
#include "graphics/TOpenGLFonts.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTexture.h"
#include "graphics/TTextureMemoryBudget.h"
#include "graphics/UDrawingHooks.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"
#include "platform/wmi/WbemServices.h"
#include "utilities/UStartupValues.h"

namespace {

const char* YesNo(bool b) {
  return b ? "Yes" : "No";
}

// glGetString can return null, so callers test the pointer before using it.
const char* GLText(GLenum name) {
  return reinterpret_cast<const char*>(glGetString(name));
}

const SInt16 kOpenGLMessages = 10150;

// The operating system's facts, read once.
bool NTFamily() {
  GatherSystemInformation();
  return gIsWindowsNT;
}
bool VistaOrLater() {
  GatherSystemInformation();
  return gIsWindowsVistaOrLater;
}

}  // namespace

// ---- Initialize

TOpenGLDrawer& TOpenGLDrawer::Initialize(LView* view) {
  // When the hooks rule out OpenGL, the drawer is marked as tried and returns with no set-up. Each
  // drawer attempts initialisation at most once.
  if (!DrawingHooks().useOpenGL()) fInitAttempted = true;
  if (fInitAttempted) return *this;
  fOpenGLAvailable = false;
  fInitAttempted = true;
  try {
    Trace("Initializing OpenGL...");
    sFontTable.SetComparator(GetOpenGLFontComparator(), false);
    sFontTable.SetKeepSorted(true);
    fPane = view;
    QDRect frame;
    Trace("Calling fPane->CalcPortFrameRect().");
    fPane->CalcPortFrameRect(frame);
    QDPoint topLeft(frame.left, frame.top), bottomRight(frame.right, frame.bottom);
    Trace("Calling fPane->PortToGlobalPoint().");
    fPane->PortToGlobalPoint(topLeft);
    Trace("Calling fPane->PortToGlobalPoint().");
    fPane->PortToGlobalPoint(bottomRight);

    Trace("Calling this->SetupWGL().");
    SetupWGL();
    fOpenGLAvailable = true;

    bool stopAtEnd = false;
    Trace("Calling activeContext = gGDI.GetOpenGLDrawer().");
    // The probe needs a current context. If no drawer is active, this one makes its own context
    // current for the probe and stops drawing again afterwards.
    if (!gGDI.GetOpenGLDrawer()) {
      Trace("activeContext == NULL.");
      Trace("Calling this->StartDrawing(NULL).");
      StartDrawing(nullptr);
      stopAtEnd = true;
    }
    ProbeImplementation();

    if (stopAtEnd) {
      Trace("Calling this->StopDrawing().");
      StopDrawing();
    }
    Trace("Calling this->StateOn(kDefault).");
    StateOn(kDefault);
    Trace("fOpenGLAvailable: %s", YesNo(fOpenGLAvailable));
    // Records that a drawer succeeded. DetermineVRAM reads it to skip CoInitializeSecurity for
    // later drawers.
    sOpenGLInitialised = fOpenGLAvailable;
  } catch (...) {
    Trace("OpenGL initialization failed.");
    fOpenGLAvailable = false;
    LStr255 message(kOpenGLMessages, 19), explanation(kOpenGLMessages, 20);
    DrawingHooks().expandPlaceholders(message);
    DrawingHooks().expandPlaceholders(explanation);
    ShowAlert(kOpenGLMessages, message, explanation, 32766, 18, 0x7FFF, nullptr);
    // The second button offers the support page; there is no internet connection object yet.
    std::exit(1);
  }
  return *this;
}

// Only three values are reset to their no-extension defaults. The other capability flags are
// assigned only when an extension string is present, apart from the NT-family check. The limit
// queries below run either way and need a current context.
void TOpenGLDrawer::ProbeImplementation() {
  fSGISMipMappingExtension = 0;
  fDefaultWrapMode = GL_CLAMP;
  sHasBlendColour = false;

  Trace("Calling glGetString(GL_EXTENSIONS).");
  const char* vendor = GLText(GL_VENDOR);
  const char* renderer = GLText(GL_RENDERER);
  const char* version = GLText(GL_VERSION);
  const char* extensions = GLText(GL_EXTENSIONS);
  if (extensions) {
    Trace("Calling gluGetString(GLU_EXTENSIONS).");
    const char* gluExtensions = reinterpret_cast<const char*>(gluGetString(GLU_EXTENSIONS));
    auto has = [extensions](const char* name) { return IsExtensionInString(extensions, name); };
    sHasBlendColour = has("GL_ARB_imaging") || has("GL_EXT_blend_color") ||
                      IsExtensionInString(gluExtensions, "GL_EXT_blendcolor");
    sHasTextureRectangle = has("GL_ARB_texture_rectangle") || has("GL_EXT_texture_rectangle") ||
                           has("GL_NV_texture_rectangle");
    sHasMirroredRepeat =
        has("GL_ARB_texture_mirrored_repeat") || has("GL_IBM_texture_mirrored_repeat");
    sHasSeparateSpecular = has("GL_EXT_separate_specular_color");
    sHasTextureCompression = has("GL_ARB_texture_compression");
    sHasPointSprites = has("GL_ARB_point_sprite");
    sHasPixelBufferObject = has("GL_ARB_pixel_buffer_object");

    const char* kSeparator = "--------------------------------------------";
    Trace("%s", kSeparator);
    if (vendor) Trace("GL_VENDOR: %s", vendor);
    if (renderer) Trace("GL_RENDERER: %s", renderer);
    if (version) Trace("GL_VERSION: %s", version);
    Trace("GL_EXTENSIONS: %s", extensions);
    if (gluExtensions) Trace("GLU_EXTENSIONS: %s", gluExtensions);
    Trace("%s", kSeparator);

    fSGISMipMappingExtension =
        HardwareMipmapParameter(extensions, renderer, vendor, VistaOrLater());
    if (has("GL_EXT_texture_edge_clamp") || has("GL_ARB_texture_border_clamp") ||
        has("GL_SGIS_texture_border_clamp"))
      fDefaultWrapMode = GL_CLAMP_TO_EDGE;

    Trace("Calling SetupGL1_3().");
    SetupGL1_3();
    Trace("Calling SetupARBExtensions().");
    SetupARBExtensions();
    Trace("Calling SetupEXTExtensions().");
    SetupEXTExtensions();
    Trace("Calling SetupFrameBufferObjectExtensions().");
    SetupFrameBufferObjectExtensions();

    // Compiled vertex arrays need both entry points loaded by the extension set-up calls above.
    sHasCompiledVertexArrays = GLEntry::glLockArraysEXT && GLEntry::glUnlockArraysEXT;
    // When the core entry point is missing, the ARB one stands in. S3TC is then reported when
    // either of them loaded.
    if (!GLEntry::glCompressedTexImage2D)
      GLEntry::glCompressedTexImage2D = reinterpret_cast<decltype(GLEntry::glCompressedTexImage2D)>(
          GLEntry::glCompressedTexImage2DARB);
    sHasS3TC = GLEntry::glCompressedTexImage2D != nullptr;
    Trace("Has S3TC texture compression: %s", YesNo(sHasS3TC));
  }
  // Texture rectangles are turned off outside the NT family whatever the driver reports.
  if (!NTFamily()) sHasTextureRectangle = false;

  GLint dims[2] = {0, 0};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
  sMaxViewportDims[0] = dims[0];
  sMaxViewportDims[1] = dims[1];
  GLint maxTextureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  sMaxTextureSize = maxTextureSize;
  // TTexture keeps its own limit unless the driver reports a positive size.
  if (maxTextureSize > 0) TTexture::sMaxSize = maxTextureSize;

  Trace("Calling glHint(GL_LINE_SMOOTH_HINT, GL_NICEST).");
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  Trace("Calling glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange).");
  GLfloat lineWidthRange[2] = {0.1f, 10.0f};
  glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange);
  Trace("Calling glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity).");
  GLfloat granularity = 0;
  glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity);
  // If the query leaves the range untouched, the minimum line width stays at 0.1.
  fMinLineWidth = lineWidthRange[0];
}

// Starts from the presence of the extension, then clears the parameter for a renderer containing
// the listed card name. On Vista or later it also clears it for a vendor containing the listed
// vendor name. Matching upper-cases the driver text, so lower-case driver strings still match.
// With a null renderer, neither check runs.
GLenum HardwareMipmapParameter(const char* extensions, const char* renderer, const char* vendor,
                               bool vistaOrLater) {
  GLenum parameter = 0;
  if (IsExtensionInString(extensions, "GL_SGIS_generate_mipmap")) {
    TOpenGLDrawer::Trace("GL_SGIS_generate_mipmap is present.");
    parameter = 0x8191;  // GL_GENERATE_MIPMAP_SGIS
  }
  if (renderer) {
    auto upper = [](std::string text) {
      std::transform(text.begin(), text.end(), text.begin(),
                     [](unsigned char c) { return char(std::toupper(c)); });
      return text;
    };
    if (upper(renderer).find("RADEON 9000 PRO") != std::string::npos) parameter = 0;
    TOpenGLDrawer::Trace("Is Vista or higher: %s", YesNo(vistaOrLater));
    if (vistaOrLater && vendor && upper(vendor).find("INTEL") != std::string::npos) {
      TOpenGLDrawer::Trace(
          "Detected Intel-Vista configuration. Disabling fSGISMipMappingExtension.");
      parameter = 0;
    }
  }
  return parameter;
}

// ---- SetupWGL

void TOpenGLDrawer::SetupWin32ChildWindow() {
  // Creates a visible child window over the pane's port frame inside the enclosing view's window,
  // and stores the pane pointer in its user data. The pane receives the handle even when creation
  // fails, so callers test it with ThrowIfNil.
  LView* enclosing = fPane->GetEnclosingView();
  HWND parent = enclosing ? enclosing->GetWindowHandle() : nullptr;
  QDRect frame;
  fPane->CalcPortFrameRect(frame);
  RegisterLViewClass();
  HWND child =
      CreateWindowExA(0, kLViewClassName, "TScene", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                      parent, nullptr, nullptr, nullptr);
  if (child) {
    SetWindowLongPtrA(child, GWL_USERDATA, reinterpret_cast<LONG_PTR>(fPane));
    ShowWindow(child, SW_SHOW);
  }
  fPane->SetOwnHWND(child);
}

// Order matters here. A context must exist before the WGL extensions can be loaded, and the
// extension-based format choice needs them, so a basic format is set first. A window takes a pixel
// format only once, so a different choice rebuilds the window, device context and context. dc and
// window are passed back so the caller releases the final pair.
void TOpenGLDrawer::ChoosePixelFormatAndContext(HDC& dc, HWND& window) {
  PIXELFORMATDESCRIPTOR pfd = {};
  auto createContext = [this, &dc]() {
    fContext = ThrowIfNil(wglCreateContext(dc));
    wglMakeCurrent(dc, fContext);
  };
  SInt32 chosen = 0;
  SInt32 basic = 0;
  SInt32 override = DrawingHooks().pixelFormatOverride();
  // An override of 1 or more is used as the format index as it stands, with no choice made.
  if (override >= 1) {
    Trace("Using OpenGLPixelFormatIndexOverride!");
    Trace("OpenGLPixelFormatIndexOverride=%d", override);
    if (!SetPixelFormat(dc, override, &pfd)) RaiseError('asrt');
    createContext();
    SetupWGLExtensions();
    chosen = basic = override;
  } else {
    Trace("Getting basic pixel format.");
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.iLayerType = PFD_MAIN_PLANE;
    basic = ChoosePixelFormat(dc, &pfd);
    Trace("basicPixelFormat=%d", basic);
    if (basic == 0 || !SetPixelFormat(dc, basic, &pfd)) RaiseError('asrt');
    createContext();
    Trace("Calling SetupWGLExtensions().");
    if (SetupWGLExtensions()) {
      Trace("Calling SelectBestPixelFormatUsingWGL().");
      chosen = SelectBestPixelFormatUsingWGL(dc);
      if (!chosen) Trace("SelectBestPixelFormatUsingWGL() failed. Using basic pixel format.");
    }
    if (!chosen) {
      Trace("Calling SelectBestPixelFormat().");
      chosen = SelectBestPixelFormat(dc);
      if (!chosen) Trace("SelectBestPixelFormat() failed. Using basic pixel format.");
    }
    // When neither selector finds a format, the basic one is kept and no window is rebuilt.
    if (!chosen) chosen = basic;
  }
  if (chosen != basic) {
    // A window takes its pixel format once: the format needs a new window.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(fContext);
    fContext = nullptr;
    // The old window's device context goes with it; the new window gets its own.
    ReleaseDC(window, dc);
    dc = nullptr;
    fPane->DestroyOwnHWND();
    SetupWin32ChildWindow();
    window = ThrowIfNil(fPane->GetOwnHWND());
    dc = GetDC(window);
    if (!SetPixelFormat(dc, chosen, &pfd)) RaiseError('asrt');
    createContext();
  }

  PIXELFORMATDESCRIPTOR described = {};
  described.nSize = sizeof described;
  described.nVersion = 1;
  // The chosen format is described to record alpha bits, and to note whether the stencil has
  // exactly 8 bits.
  if (!DescribePixelFormat(dc, chosen, sizeof described, &described)) RaiseError('asrt');
  Trace("bestPixelFormat=%d", chosen);
  Trace("pfd.cColorBits=%d", described.cColorBits);
  Trace("pfd.cAlphaBits=%d", described.cAlphaBits);
  Trace("pfd.cDepthBits=%d", described.cDepthBits);
  Trace("pfd.cStencilBits=%d", described.cStencilBits);
  Trace("pfd.dwFlags=%d", int(described.dwFlags));
  sAlphaBits = described.cAlphaBits;
  sHasStencil8 = described.cStencilBits == 8;
}

// Any exception destroys the child window. It is reported through RaiseError only after the device
// context is released, so the DC is released on both paths.
void TOpenGLDrawer::SetupWGL() {
  fContext = nullptr;
  HWND window = nullptr;
  HDC dc = nullptr;
  try {
    Trace("Calling this->SetupWin32ChildWindow().");
    SetupWin32ChildWindow();
    Trace("Calling fPane->GetOwnHWND().");
    window = ThrowIfNil(fPane->GetOwnHWND());
    Trace("Calling GetDC(childWindow).");
    dc = GetDC(window);
    Trace("theDC: %s", dc ? "Valid" : "Not valid");

    ChoosePixelFormatAndContext(dc, window);

    bool renderEdition = DrawingHooks().isRenderEdition();
    // Outside the render edition, the first drawer adds a master context first, at index 1. This
    // drawer's context is appended after it and shares lists with it. In the render edition, the
    // first drawer's own context becomes index 1 and the master.
    if (!renderEdition && sContexts.GetCount() == 0) {
      Trace("Calling wglCreateContext().");
      HGLRC master = wglCreateContext(dc);
      Trace("aCtx: %s", master ? "Valid" : "NULL");
      ThrowIfNil(master);
      sContexts.Append(master);
      sMasterContext = master;
    }
    Trace("Calling TOpenGLDrawer::CheckForError().");
    CheckForError();
    if (renderEdition && sContexts.GetCount() > 0) {
      Trace("Skipping additional call to wglCreateContext().");
      // Every view draws with the first context; the one just made is not needed.
      HGLRC own = fContext;
      fContext = sContexts.ItemAt(1);
      wglMakeCurrent(dc, fContext);
      wglDeleteContext(own);
    } else {
      if (sContexts.GetCount() >= 1) {
        Trace("Calling wglShareLists().");
        // Sharing with the first context lets display lists and textures made in one context work
        // in every other.
        wglShareLists(sContexts.ItemAt(1), fContext);
      }
      // The render edition's first context is every view's and is never deleted.
      if (sContexts.GetCount() == 0) sMasterContext = fContext;
      sContexts.Append(fContext);
      Trace("Calling TOpenGLDrawer::CheckForError().");
      CheckForError();
    }

    fOpenGLAvailable = true;
    Trace("OpenGL is available.");
    sTextureSizeLimit = DrawingHooks().isDomeEdition() ? 2048 : 512;
    DetermineTextureMemory();
  } catch (...) {
    fPane->DestroyOwnHWND();
    fOpenGLAvailable = false;
  }
  if (dc) ReleaseDC(window, dc);
  if (!fOpenGLAvailable) RaiseError('asrt');
}

// Budget order: an override of 33 MB or more, then the WMI figure, then a value from the maximum
// texture size. The last needs a current context, hence StateOn and StartDrawing. A maximum of
// 2048 gives 64 MB; 512 gives 32 MB.
void TOpenGLDrawer::DetermineTextureMemory() {
  SInt32 megaBytes = 32;
  bool determined = false;
  Trace("Determining VRAM.");
  SInt32 override = DrawingHooks().videoMemoryOverride();
  if (override >= 33) {
    Trace("Using OpenGLAvailableVRAMOverride!");
    megaBytes = override;
    determined = true;
  } else {
    determined = DetermineVRAM(megaBytes);
    Trace("ramDetermined: %s", YesNo(determined));
  }
  if (!determined) {
    Trace("Calling this->StateOn(kDefault).");
    StateOn(kDefault);
    Trace("Calling this->StartDrawing(NULL).");
    StartDrawing(nullptr);
    Trace("Calling glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize).");
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    megaBytes = FallbackVideoMegabytes(maxTextureSize);
  }
  Trace("megaBytesForRAMCache=%d", megaBytes);
  gTextureMemoryBudget.SetBudget(megaBytes);
}

SInt32 FallbackVideoMegabytes(SInt32 maxTextureSize) {
  return maxTextureSize >= 1024 ? 64 : 32;
}

// ---- DetermineVRAM

bool TOpenGLDrawer::DetermineVRAM(SInt32& megaBytes) {
  bool determined = false;
  IWbemLocator* locator = nullptr;
  IWbemServices* services = nullptr;
  IEnumWbemClassObject* enumerator = nullptr;
  bool comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  if (!comReady) Trace("Failed to initialize COM library.");
  bool ok = comReady;
  if (ok && !sOpenGLInitialised &&
      FAILED(CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                  RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr))) {
    Trace("Failed to initialize security.");
    ok = false;
  }
  if (ok && FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWbemLocator, reinterpret_cast<void**>(&locator)))) {
    Trace("Failed to create IWbemLocator object.");
    ok = false;
  }
  if (ok && FAILED(locator->ConnectServer("ROOT\\CIMV2", nullptr, nullptr, nullptr, 0, nullptr,
                                          nullptr, &services))) {
    Trace("Could not connect to IWbemService.");
    ok = false;
  }
  if (ok && FAILED(CoSetProxyBlanket(services, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                     RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                                     EOAC_NONE))) {
    Trace("Could not set proxy blanket.");
    ok = false;
  }
  if (ok && FAILED(services->ExecQuery("WQL", "SELECT * FROM Win32_VideoController",
                                       WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY,
                                       nullptr, &enumerator))) {
    Trace("Query for Win32_VideoController failed.");
    ok = false;
  }
  if (ok) {
    IWbemClassObject* controller = nullptr;
    ULONG returned = 0;
    enumerator->Next(WBEM_INFINITE, 1, &controller, &returned);
    if (returned == 1 && controller) {
      VARIANT value;
      UInt32 bytes = 0;
      if (SUCCEEDED(controller->Get("AdapterRAM", 0, &value, nullptr, nullptr)))
        bytes = value.ulVal;
      VariantClear(&value);
      controller->Release();
      // Bytes to megabytes, truncating: 268435456 bytes gives 256.
      megaBytes = SInt32(bytes / 1048576);
      determined = true;
    }
  }
  if (enumerator) enumerator->Release();
  if (services) services->Release();
  if (locator) locator->Release();
  if (comReady) CoUninitialize();
  return determined;
}

// ---- Destruction

TOpenGLDrawer::~TOpenGLDrawer() {
  fCurrentState = 0;
  if (!fOpenGLAvailable) return;
  HWND window = fPane ? fPane->GetWindowHandle() : nullptr;
  HDC dc = window ? GetDC(window) : nullptr;
  wglMakeCurrent(dc, nullptr);
  if (dc) ReleaseDC(window, dc);
  if (fContext) {
    sContexts.Remove(fContext);
    if (!DrawingHooks().isRenderEdition()) wglDeleteContext(fContext);
    fContext = nullptr;
  }
}
