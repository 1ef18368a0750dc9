// Compilers of the layout resources.
//
//   'PPob'   an object stream: object lines open an object, data lines after them hold its
//            record, begin/end nest the objects that follow inside the one before
//              version <n>                     optional, first; 2 when left out
//              object '<class>'                alias '<class>'     comment "<text>"
//              begin   end                     userdata <n>
//              pane id '<id>'|<n> width <n> height <n> left <n> top <n> visible <0|1>
//                   enabled <0|1> bind <left> <top> <right> <bottom> user <n> super <n>
//              view image <w> <h> scroll <h> <v> unit <h> <v> reconcile <0|1>
//              scroller indents <left> <right> <top> <bottom> view '<id>' live <0|1>
//              control message <n> value <n> min <n> max <n>
//              int8 <n>  int16 <n>  int32 <n>  code '<c>'  text "<text>"  colour <r> <g> <b>
//   'RidL'   pane '<id>' (or pane <n>) lines, in the order the listener subscribes
//   'Txtr'   size <n>  style <n>  justify left|centre|right  mode <n>  colour <r> <g> <b>
//            fontnumber <n>  font "<name>"
//   'CURS'   16 row "<16 characters>" lines ('#' black, '-' white, '.' clear, 'x' inverted) and
//            hotspot <h> <v>
#include <map>

#include "framework/core/LHandleStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/UTextTraits.h"
#include "platform/quicktime/QTCursors.h"
#include "platform/quicktime/QTMemory.h"
#include "rc/RcCompiler.h"

namespace {

// The values of a record line: named fields, each with a fixed number of values.
class Fields {
  // A code field also takes a number (pane ids such as 900).
  static bool Fits(const RcToken& token, RcToken::Kind kind) {
    // A token fits when its kind matches exactly, or when it is a number where a code is wanted.
    // So a numeric pane id is accepted where a quoted code is allowed.
    return token.kind == kind || (kind == RcToken::kCode && token.kind == RcToken::kNumber);
  }

 public:
  // Walks the tokens after the keyword as name-and-value groups. Each name must be a word found in
  // allowed and not seen before, followed by as many tokens of the listed kinds. fAt records the
  // index of the group's first value. For example, 'bind' at token 3 with four numbers stores 4
  // and moves i from 3 to 8.
  Fields(const RcSource& source, const RcLine& line,
         const std::map<std::string, std::vector<RcToken::Kind>>& allowed)
      : fSource(source), fLine(line) {
    size_t i = 1;
    while (i < line.tokens.size()) {
      const RcToken& key = line.tokens[i];
      // A non-word token in the name position is treated as not found, so it fails with its own
      // text.
      auto it = key.kind == RcToken::kWord ? allowed.find(key.text) : allowed.end();
      if (it == allowed.end())
        RcFail(source, line.number, "'" + key.text + "' is no field of '" + line.Keyword() + "'");
      // fAt is filled only after a group's values are checked, so this catches the second use of a
      // name on the same line.
      if (fAt.count(key.text)) RcFail(source, line.number, "field '" + key.text + "' given twice");
      for (size_t k = 0; k < it->second.size(); ++k)
        if (i + 1 + k >= line.tokens.size() || !Fits(line.tokens[i + 1 + k], it->second[k]))
          RcFail(source, line.number, "field '" + key.text + "' lacks a value");
      fAt[key.text] = i + 1;
      i += 1 + it->second.size();
    }
  }
  // Returns value k of a field, range-checked by RcNumber. An absent field returns the fallback
  // without checking it against the range.
  SInt64 Number(const std::string& key, size_t k, SInt64 fallback, SInt64 low, SInt64 high) const {
    auto it = fAt.find(key);
    return it == fAt.end() ? fallback : RcNumber(fSource, fLine, it->second + k, low, high);
  }
  FourCharCode Code(const std::string& key, FourCharCode fallback) const {
    auto it = fAt.find(key);
    if (it == fAt.end()) return fallback;
    // A numeric code is range-checked to 32 bits. A quoted code uses the number the tokenizer
    // stored for it.
    if (fLine.tokens[it->second].kind == RcToken::kNumber)
      return FourCharCode(RcNumber(fSource, fLine, it->second, 0, 0xFFFFFFFFLL));
    return FourCharCode(fLine.tokens[it->second].number);
  }

 private:
  // These are references, so a Fields object must not outlive the source and line it was built
  // from.
  const RcSource& fSource;
  const RcLine& fLine;
  std::map<std::string, size_t> fAt;
};

constexpr SInt64 k32Min = -2147483648LL, k32Max = 2147483647LL;
const std::vector<RcToken::Kind> kOneNumber = {RcToken::kNumber};

// Copies the stream's bytes out of its data handle, taking the stream's length rather than the
// handle's.
std::vector<UInt8> Bytes(LHandleStream& stream) {
  Handle h = stream.GetDataHandle();
  const UInt8* p = reinterpret_cast<const UInt8*>(*h);
  return std::vector<UInt8>(p, p + stream.GetLength());
}

// Every field is optional, and absent fields take defaults: visible and enabled 1, super -1, the
// rest 0. Fields may come in any order, since they are looked up by name.
void WritePaneLine(const RcSource& source, const RcLine& line, LStream& out) {
  const Fields f(
      source, line,
      {{"id", {RcToken::kCode}},
       {"width", kOneNumber},
       {"height", kOneNumber},
       {"left", kOneNumber},
       {"top", kOneNumber},
       {"visible", kOneNumber},
       {"enabled", kOneNumber},
       {"bind", {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber}},
       {"user", kOneNumber},
       {"super", kOneNumber}});
  SPaneRecord r;
  r.paneID = f.Code("id", 0);
  r.width = SInt16(f.Number("width", 0, 0, -32768, 32767));
  r.height = SInt16(f.Number("height", 0, 0, -32768, 32767));
  r.left = SInt32(f.Number("left", 0, 0, k32Min, k32Max));
  r.top = SInt32(f.Number("top", 0, 0, k32Min, k32Max));
  // visible, enabled and each bind value accept only 0 and 1.
  r.visible = f.Number("visible", 0, 1, 0, 1);
  r.enabled = f.Number("enabled", 0, 1, 0, 1);
  r.bindLeft = f.Number("bind", 0, 0, 0, 1);
  r.bindTop = f.Number("bind", 1, 0, 0, 1);
  r.bindRight = f.Number("bind", 2, 0, 0, 1);
  r.bindBottom = f.Number("bind", 3, 0, 0, 1);
  r.userCon = SInt32(f.Number("user", 0, 0, k32Min, k32Max));
  // super accepts only -1 and 0, and defaults to -1.
  r.superView = SInt32(f.Number("super", 0, -1, -1, 0));
  out.WritePaneRecord(r);
}

void WriteViewLine(const RcSource& source, const RcLine& line, LStream& out) {
  const std::vector<RcToken::Kind> two = {RcToken::kNumber, RcToken::kNumber};
  const Fields f(source, line,
                 {{"image", two}, {"scroll", two}, {"unit", two}, {"reconcile", kOneNumber}});
  SViewRecord r;
  // Image sizes may not be negative, while scroll positions may be.
  r.imageWidth = SInt32(f.Number("image", 0, 0, 0, k32Max));
  r.imageHeight = SInt32(f.Number("image", 1, 0, 0, k32Max));
  r.scrollPosH = SInt32(f.Number("scroll", 0, 0, k32Min, k32Max));
  r.scrollPosV = SInt32(f.Number("scroll", 1, 0, k32Min, k32Max));
  // Scroll units default to 1 each, unlike the other view values, which default to 0.
  r.scrollUnitH = SInt32(f.Number("unit", 0, 1, k32Min, k32Max));
  r.scrollUnitV = SInt32(f.Number("unit", 1, 1, k32Min, k32Max));
  r.reconcileOverscroll = SInt16(f.Number("reconcile", 0, 0, 0, 1));
  out.WriteViewRecord(r);
}

void WriteScrollerLine(const RcSource& source, const RcLine& line, LStream& out) {
  const Fields f(
      source, line,
      {{"indents", {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber}},
       {"view", {RcToken::kCode}},
       {"live", kOneNumber}});
  // live defaults to 1 when the line has no 'live' field.
  SScrollerRecord r;
  r.horizBarLeftIndent = SInt16(f.Number("indents", 0, 0, -32768, 32767));
  r.horizBarRightIndent = SInt16(f.Number("indents", 1, 0, -32768, 32767));
  r.vertBarTopIndent = SInt16(f.Number("indents", 2, 0, -32768, 32767));
  r.vertBarBottomIndent = SInt16(f.Number("indents", 3, 0, -32768, 32767));
  r.scrollingViewID = f.Code("view", 0);
  out.WriteScrollerRecord(r);
  // The live-scrolling byte that follows the record.
  out.WriteUInt8(UInt8(f.Number("live", 0, 1, 0, 1)));
}

void WriteControlLine(const RcSource& source, const RcLine& line, LStream& out) {
  const Fields f(
      source, line,
      {{"message", kOneNumber}, {"value", kOneNumber}, {"min", kOneNumber}, {"max", kOneNumber}});
  // Every control value defaults to 0; min and max are not compared with each other or with value.
  SControlRecord r;
  r.valueMessage = SInt32(f.Number("message", 0, 0, k32Min, k32Max));
  r.value = SInt32(f.Number("value", 0, 0, k32Min, k32Max));
  r.minValue = SInt32(f.Number("min", 0, 0, k32Min, k32Max));
  r.maxValue = SInt32(f.Number("max", 0, 0, k32Min, k32Max));
  out.WriteControlRecord(r);
}

// Data lines of an object; false for a keyword that is none.
bool WriteDataLine(const RcSource& source, const RcLine& line, LStream& out) {
  const std::string& k = line.Keyword();
  if (k == "pane") {
    WritePaneLine(source, line, out);
  } else if (k == "view") {
    WriteViewLine(source, line, out);
  } else if (k == "scroller") {
    WriteScrollerLine(source, line, out);
  } else if (k == "control") {
    WriteControlLine(source, line, out);
  } else if (k == "int8") {
    RcExpect(source, line, {RcToken::kNumber});
    // The ranges accept both signed and unsigned spellings. int8 takes -128 to 255, and 255
    // becomes SInt8 -1, the same byte 0xFF.
    out.WriteInt8(SInt8(RcNumber(source, line, 1, -128, 255)));
  } else if (k == "int16") {
    RcExpect(source, line, {RcToken::kNumber});
    out.WriteInt16(SInt16(RcNumber(source, line, 1, -32768, 65535)));
  } else if (k == "int32") {
    RcExpect(source, line, {RcToken::kNumber});
    // 4294967295 narrows to SInt32 -1, the same four bytes 0xFFFFFFFF.
    out.WriteInt32(SInt32(RcNumber(source, line, 1, k32Min, 4294967295LL)));
  } else if (k == "code") {
    RcExpect(source, line, {RcToken::kCode});
    out.WriteUInt32(FourCharCode(line.tokens[1].number));
  } else if (k == "text") {
    RcExpect(source, line, {RcToken::kText});
    const std::string& text = line.tokens[1].text;
    if (text.size() > 255) RcFail(source, line.number, "a text holds at most 255 bytes");
    // Writes a length byte, then the bytes, with no padding. For example, "abc" writes 4 bytes: 3,
    // then the three characters.
    out.WriteUInt8(UInt8(text.size()));
    out.WriteBuffer(text.data(), SInt32(text.size()));
  } else if (k == "colour") {
    RcExpect(source, line, {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
    QDColour c;
    // Each channel is 16-bit, range-checked to 0 to 65535.
    c.Set(UInt16(RcNumber(source, line, 1, 0, 65535)), UInt16(RcNumber(source, line, 2, 0, 65535)),
          UInt16(RcNumber(source, line, 3, 0, 65535)));
    out.WriteRGBColor(c);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Writes the version, then walks the lines while tracking three things: whether an object record
// is open, whether the current nesting level has an object yet, and a stack that saves that flag
// for each enclosing 'begin'. Every structural line closes the open object first, so data lines
// only ever follow their own object line.
std::vector<UInt8> CompileLayoutSource(const RcSource& source) {
  LHandleStream stream;
  LObjectStreamWriter writer(stream);
  size_t first = 0;
  SInt16 version = 2;
  // 'version' counts only as the very first line. Later, it fails either as coming before any
  // object or as an unknown data keyword.
  if (!source.body.empty() && source.body[0].Keyword() == "version") {
    RcExpect(source, source.body[0], {RcToken::kNumber});
    version = SInt16(RcNumber(source, source.body[0], 1, -32768, 32767));
    first = 1;
  }
  writer.WriteVersion(version);
  bool inObject = false;
  bool madeObject = false;  // at the current level
  std::vector<bool> levels;
  int objects = 0;
  // Ends the object record if one is open. It clears inObject, so calling it again does nothing.
  auto closeObject = [&] {
    if (inObject) writer.EndObject();
    inObject = false;
  };
  for (size_t i = first; i < source.body.size(); ++i) {
    const RcLine& line = source.body[i];
    const std::string& k = line.Keyword();
    if (k == "object") {
      RcExpect(source, line, {RcToken::kCode});
      closeObject();
      writer.BeginObject(FourCharCode(line.tokens[1].number));
      // Only an 'object' line opens a record, so only 'object' lines are counted.
      inObject = madeObject = true;
      ++objects;
    } else if (k == "begin") {
      RcExpect(source, line, {});
      // 'begin' nests the lines that follow inside the most recent object at this level. A 'begin'
      // directly after another 'begin' therefore fails.
      if (!madeObject) RcFail(source, line.number, "'begin' needs an object before it");
      closeObject();
      writer.BeginSubObjects();
      // Saves this level's flag, which is always true here, and starts the new level with no
      // object yet.
      levels.push_back(madeObject);
      madeObject = false;
    } else if (k == "end") {
      RcExpect(source, line, {});
      // A stray 'end' fails before the writer is asked to close a level it never opened.
      if (levels.empty()) RcFail(source, line.number, "'end' without 'begin'");
      closeObject();
      writer.EndSubObjects();
      // Restores the enclosing level's flag, so the lines after 'end' continue that level.
      madeObject = levels.back();
      levels.pop_back();
    } else if (k == "alias") {
      RcExpect(source, line, {RcToken::kCode});
      closeObject();
      writer.ClassAlias(FourCharCode(line.tokens[1].number));
    } else if (k == "comment") {
      RcExpect(source, line, {RcToken::kText});
      closeObject();
      writer.Comment(line.tokens[1].text);
    } else if (k == "userdata") {
      RcExpect(source, line, {RcToken::kNumber});
      closeObject();
      writer.UserData(SInt32(RcNumber(source, line, 1, k32Min, k32Max)));
    } else if (!inObject) {
      RcFail(source, line.number, "'" + k + "' comes before any 'object'");
    } else if (!WriteDataLine(source, line, stream)) {
      RcFail(source, line.number, "unknown keyword '" + k + "'");
    }
  }
  closeObject();
  // The body is not empty here, because levels can only be non-empty after a 'begin' line.
  if (!levels.empty()) RcFail(source, int(source.body.back().number), "a 'begin' lacks its 'end'");
  // Objects at any nesting depth count toward this minimum of one.
  if (objects == 0) RcFail(source, 1, "a layout needs at least one object");
  // The closing marker is written only after every check has passed.
  writer.EndObjects();
  return Bytes(stream);
}

std::vector<UInt8> CompileListenerListSource(const RcSource& source) {
  std::vector<FourCharCode> ids;
  for (const RcLine& line : source.body) {
    if (line.Keyword() != "pane")
      RcFail(source, line.number, "unknown keyword '" + line.Keyword() + "'; expected 'pane'");
    // A lone number is taken as a numeric pane id up to 0xFFFFFFFF. Anything else must be exactly
    // one code.
    if (line.tokens.size() == 2 && line.tokens[1].kind == RcToken::kNumber)
      ids.push_back(FourCharCode(RcNumber(source, line, 1, 0, 0xFFFFFFFFLL)));
    else {
      RcExpect(source, line, {RcToken::kCode});
      ids.push_back(FourCharCode(line.tokens[1].number));
    }
  }
  // At most 32767 ids are allowed, and an empty list is accepted.
  if (ids.size() > 0x7FFF) RcFail(source, 1, "a listener list holds at most 32767 panes");
  return BuildListenerList(ids);
}

std::vector<UInt8> CompileTextTraitsSource(const RcSource& source) {
  STextTraits t;
  // fontNumber is -1 unless a 'fontnumber' line is given. The other fields keep STextTraits's
  // defaults.
  t.fontNumber = -1;
  for (const RcLine& line : source.body) {
    const std::string& k = line.Keyword();
    if (k == "size" || k == "style" || k == "mode" || k == "fontnumber") {
      RcExpect(source, line, {RcToken::kNumber});
      // The four numeric keywords share one range and pick their field by name. A repeated keyword
      // overwrites the earlier value.
      const SInt16 v = SInt16(RcNumber(source, line, 1, -32768, 32767));
      (k == "size" ? t.size : k == "style" ? t.style : k == "mode" ? t.mode : t.fontNumber) = v;
    } else if (k == "justify") {
      RcExpect(source, line, {RcToken::kWord});
      const std::string& j = line.tokens[1].text;
      // left maps to 0, centre to 1 and right to -1.
      if (j == "left")
        t.justification = 0;
      else if (j == "centre")
        t.justification = 1;
      else if (j == "right")
        t.justification = -1;
      else
        RcFail(source, line.number, "'justify' takes left, centre or right");
    } else if (k == "colour") {
      RcExpect(source, line, {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
      t.colour.Set(UInt16(RcNumber(source, line, 1, 0, 65535)),
                   UInt16(RcNumber(source, line, 2, 0, 65535)),
                   UInt16(RcNumber(source, line, 3, 0, 65535)));
    } else if (k == "font") {
      RcExpect(source, line, {RcToken::kText});
      const std::string& name = line.tokens[1].text;
      if (name.size() > 255) RcFail(source, line.number, "a font name holds at most 255 bytes");
      // Stored as a length-prefixed string: byte 0 holds the length and the name's bytes follow
      // from byte 1. For example, a six-byte name puts 6 in byte 0 and fills bytes 1 to 6.
      t.fontName[0] = UInt8(name.size());
      std::copy(name.begin(), name.end(), t.fontName + 1);
    } else {
      RcFail(source, line.number, "unknown keyword '" + k + "'");
    }
  }
  return BuildTextTraitsRecord(t);
}

std::vector<UInt8> CompileCursorSource(const RcSource& source) {
  // Zero-initialised, so '.' pixels need no bits set and unset rows stay clear until they are
  // filled.
  Cursor c{};
  int rows = 0;
  bool hotSpot = false;
  for (const RcLine& line : source.body) {
    const std::string& k = line.Keyword();
    if (k == "row") {
      RcExpect(source, line, {RcToken::kText});
      const std::string& row = line.tokens[1].text;
      // This is checked before any bit is set, so data and mask are only written at indexes 0 to
      // 15.
      if (rows == 16) RcFail(source, line.number, "a cursor has 16 rows");
      if (row.size() != 16) RcFail(source, line.number, "a row holds 16 characters");
      for (int x = 0; x < 16; ++x) {
        // Column 0 is the high bit. For example, x = 0 gives 0x8000 and x = 15 gives 0x0001.
        const UInt16 bit = UInt16(0x8000 >> x);
        switch (row[size_t(x)]) {
          // '#' sets both the data and mask bits, '-' sets only the mask, 'x' sets only the data,
          // and '.' sets neither.
          case '#':
            c.data[rows] |= bit;
            c.mask[rows] |= bit;
            break;
          case '-':
            c.mask[rows] |= bit;
            break;
          case 'x':
            c.data[rows] |= bit;
            break;
          case '.':
            break;
          default:
            RcFail(source, line.number, "a row takes '#', '-', '.' and 'x'");
        }
      }
      ++rows;
    } else if (k == "hotspot") {
      RcExpect(source, line, {RcToken::kNumber, RcToken::kNumber});
      // The hotspot must lie within the 16 by 16 grid. A later hotspot line replaces an earlier
      // one.
      c.hotSpot.h = SInt16(RcNumber(source, line, 1, 0, 15));
      c.hotSpot.v = SInt16(RcNumber(source, line, 2, 0, 15));
      hotSpot = true;
    } else {
      RcFail(source, line.number, "unknown keyword '" + k + "'");
    }
  }
  // Fewer than 16 rows fail here; more than 16 have already failed inside the loop.
  if (rows != 16) RcFail(source, 1, "a cursor has 16 rows");
  if (!hotSpot) RcFail(source, 1, "a cursor needs its hotspot");
  return BuildCursorRecord(c);
}
