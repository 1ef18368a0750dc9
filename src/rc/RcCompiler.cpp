/*
 * Maps resource types to their compilers and drives a whole build. Each source file is read whole,
 * parsed, and dispatched by its type to the matching compiler in kCompilers; the resulting bytes
 * are added to one resource-file writer. A second definition of the same type and id, in any file,
 * is rejected with the first file's path named. Every fault becomes an RcError, thrown directly or
 * through RcFail, so the first bad file stops the build and no partial image is returned.
 */
#include "rc/RcCompiler.h"

#include <fstream>
#include <iterator>
#include <map>

#include "framework/core/LStreamReader.h"
#include "framework/win32/UTabListRecords.h"
#include "framework/win32/UTextTraits.h"
#include "platform/quicktime/QTColorIcons.h"
#include "platform/quicktime/QTColourTables.h"
#include "platform/quicktime/QTCursors.h"
#include "platform/quicktime/QTDialogRecords.h"
#include "platform/quicktime/QTMenuRecords.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTStringRecords.h"
#include "platform/quicktime/QTWindowRecords.h"
#include "platform/win32/WinImages.h"
#include "platform/win32/WinMenuRecords.h"

namespace {

struct CompilerEntry {
  ResType type;
  RcCompileFunc compile;
};

// One line per resource type; the writers of the records sit beside their readers.
const CompilerEntry kCompilers[] = {
    {kStringListType, CompileStringListSource},
    {kStringType, CompileStringSource},
    {kTranslationTableType, CompileTranslationTableSource},
    {kAlertType, CompileAlertSource},
    {kItemListType, CompileItemListSource},
    {kMenuTemplateType, CompileMenuTemplateSource},
    {kAcceleratorTableType, CompileAcceleratorTableSource},
    {kMenuType, CompileMenuSource},
    {kColourIconType, CompileColourIconSource},
    {kIconListType, CompileIconListSource},
    {kLayoutType, CompileLayoutSource},
    {kListenerListType, CompileListenerListSource},
    {kTextTraitsType, CompileTextTraitsSource},
    {kCursorType, CompileCursorSource},
    {kWindowTemplateType, CompileWindowTemplateSource},
    {kTabListType, CompileTabListSource},
    {kModuleBitmapType, CompileModuleBitmapSource},
    {kColourTableType, CompileColourTableSource},
};

// Spells the four-character type from its high byte down and quotes it for messages. For example,
// a type whose four bytes are 'c', 'l', 'u', 't' gives "'clut'".
std::string TypeText(ResType type) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += char(type >> shift);
  return "'" + s + "'";
}

}  // namespace

// A linear search of kCompilers, in which the first matching entry wins.
RcCompileFunc FindResourceCompiler(ResType type) {
  for (const CompilerEntry& e : kCompilers)
    if (e.type == type) return e.compile;
  return nullptr;
}

std::vector<UInt8> CompileResourceSources(const std::vector<std::string>& paths) {
  QTResourceFileWriter writer;
  // The key is the type and id pair; the value is the path that first defined it, used in the
  // duplicate message.
  std::map<std::pair<ResType, SInt16>, std::string> seen;
  for (const std::string& path : paths) {
    // Binary mode keeps the bytes exactly as stored, so the parser sees the file's own line
    // endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RcError(path + ": cannot be read");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const RcSource source = ParseResourceSource(text, path);
    const RcCompileFunc compile = FindResourceCompiler(source.type);
    if (!compile) RcFail(source, 1, "no compiler for resources of type " + TypeText(source.type));
    // emplace leaves an existing entry untouched, so a duplicate reports the earlier path rather
    // than overwriting it.
    auto [it, fresh] = seen.emplace(std::make_pair(source.type, source.id), path);
    if (!fresh)
      RcFail(source, 1,
             "resource " + TypeText(source.type) + " " + std::to_string(source.id) +
                 " is also defined in " + it->second);
    // Add answers false when the compiled bytes cannot be stored in a resource file.
    if (!writer.Add(source.type, source.id, source.name, compile(source)))
      RcFail(source, 1, "the resource is too large for a resource file");
  }
  std::vector<UInt8> image = writer.Build();
  // An empty image from Build means the whole set did not fit. No single source is at fault, so
  // RcError is thrown without a file or line.
  if (image.empty()) throw RcError("the resources do not fit in one resource file");
  return image;
}
