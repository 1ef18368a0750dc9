// Extension loading: whether an extension is named, the OpenGL version of the current context, and
// the sets of extensions whose entry points fill the slots of GLEntryPoints.h. Everything runs on
// the main thread with a context current; nothing throws or logs: a missing extension, entry point
// or version gives a false answer and null slots.
#pragma once

#include "graphics/GLEntryPoints.h"

// True when the name appears in the blank-separated extension text as a whole name; false when
// either text is null or empty.
bool IsExtensionInString(const char* extensions, const char* name);

// The version text as a number: cut at the first blank, the dot after the minor version removed
// ("1.2.1" gives 1.21); 0 for a null or empty text.
double ParseGLVersionText(const char* version);
// The version of the current context; 0 when it gives none.
double GetGLVersionNumber();

// Presence test, entry-point loading and availability flag for one extension of the program's
// list; false for any other name.
bool LoadExtension(const char* name);
// LoadExtension for every name of a blank-separated list, also after a failure; true only when
// every one succeeded.
bool LoadExtensionList(const char* names);
// Whether an extension of the list has been found with all its entry points (never reset).
bool IsExtensionLoaded(const char* name);

bool SetupFrameBufferObjectExtensions();
bool SetupGLSLExtensions();
bool SetupEXTExtensions();
bool SetupARBExtensions();
bool SetupWGLExtensions();
// The core entry points of versions 1.2 and 1.3, when the context's version is at least that;
// SetupGL1_3 also runs SetupGL1_2 and fails when it fails.
bool SetupGL1_2();
bool SetupGL1_3();

// Where the loaders read strings and entry points; by default the current context. Tests install
// their own.
class TGLExtensionSource {
 public:
  virtual ~TGLExtensionSource() = default;
  // GL_EXTENSIONS or GL_VERSION.
  virtual const char* GetGLString(GLenum name) = 0;
  virtual PROC GetProcAddress(const char* name) = 0;
  virtual HDC GetCurrentDC() = 0;
};
// Null puts the current context back.
void SetGLExtensionSource(TGLExtensionSource* source);
