// The resource compiler: turns the text sources of resources into one resource file.
#pragma once

#include <string>
#include <vector>

#include "rc/RcSource.h"

// Compiles one parsed source into the bytes of its resource; each type has its own compiler.
typedef std::vector<UInt8> (*RcCompileFunc)(const RcSource& source);

// The compiler of a type, or null when the type has none.
RcCompileFunc FindResourceCompiler(ResType type);

// Reads, parses and compiles the sources into a resource file image. Throws RcError naming the
// file and line of the first fault (an unknown type, a second resource with the same type and
// id, a malformed line).
std::vector<UInt8> CompileResourceSources(const std::vector<std::string>& paths);

// The compilers of the text resources ('STR#', 'STR ', 'TrAn').
std::vector<UInt8> CompileStringListSource(const RcSource& source);
std::vector<UInt8> CompileStringSource(const RcSource& source);
std::vector<UInt8> CompileTranslationTableSource(const RcSource& source);

// The compilers of the alert resources ('ALRT', 'DITL').
std::vector<UInt8> CompileAlertSource(const RcSource& source);
std::vector<UInt8> CompileItemListSource(const RcSource& source);

// The compilers of the executable's menu bars and accelerator tables ('WMNU', 'WACC').
std::vector<UInt8> CompileMenuTemplateSource(const RcSource& source);
std::vector<UInt8> CompileAcceleratorTableSource(const RcSource& source);
// The compiler of menus ('MENU').
std::vector<UInt8> CompileMenuSource(const RcSource& source);

// The compilers of icons ('cicn', 'ICN#').
std::vector<UInt8> CompileColourIconSource(const RcSource& source);
std::vector<UInt8> CompileIconListSource(const RcSource& source);
// The compilers of the layout resources ('PPob', 'RidL', 'Txtr', 'CURS').
std::vector<UInt8> CompileLayoutSource(const RcSource& source);
std::vector<UInt8> CompileListenerListSource(const RcSource& source);
std::vector<UInt8> CompileTextTraitsSource(const RcSource& source);
std::vector<UInt8> CompileCursorSource(const RcSource& source);

// The compiler of window templates ('WIND').
std::vector<UInt8> CompileWindowTemplateSource(const RcSource& source);
// The compiler of tab lists ('tab#').
std::vector<UInt8> CompileTabListSource(const RcSource& source);
// The compiler of colour tables ('clut').
std::vector<UInt8> CompileColourTableSource(const RcSource& source);
// The executable's bitmaps (RcBitmapResources.cpp).
std::vector<UInt8> CompileModuleBitmapSource(const RcSource& source);
