// Compiler of window templates.
//
//   'WIND'   bounds <top> <left> <bottom> <right>   the content rectangle on the screen
//            kind <window kind>
//            refcon <reference constant>              optional, 0 by default
//            visible <0 or 1>, closebox <0 or 1>     optional, 0 by default
//            title "<title>"
//            position <code>                          optional: 0x280A centred, 0x300A alert
#include <set>

#include "platform/quicktime/QTWindowRecords.h"
#include "rc/RcCompiler.h"

// Each body line is matched on its keyword and written into one record. BuildWindowTemplate turns
// that record into the returned bytes, and every problem is reported through RcFail with the
// offending line's number.
std::vector<UInt8> CompileWindowTemplateSource(const RcSource& source) {
  SWindowTemplate record;
  std::set<std::string> seen;
  for (const RcLine& line : source.body) {
    const std::string& keyword = line.Keyword();
    // The set refuses a keyword it already holds, so any keyword may appear at most once.
    if (!seen.insert(keyword).second) RcFail(source, line.number, "'" + keyword + "' comes twice");
    if (keyword == "bounds") {
      RcExpect(source, line,
               {RcToken::kNumber, RcToken::kNumber, RcToken::kNumber, RcToken::kNumber});
      SInt16 v[4];
      // Token 0 is the keyword, so the four numbers are tokens 1 to 4; each is read with the
      // 16-bit limits before the cast.
      for (int i = 0; i < 4; ++i) v[i] = SInt16(RcNumber(source, line, i + 1, -32768, 32767));
      record.bounds = {v[0], v[1], v[2], v[3]};
    } else if (keyword == "kind" || keyword == "visible" || keyword == "closebox") {
      RcExpect(source, line, {RcToken::kNumber});
      // The three keywords share one range and one conditional assignment target, so visible and
      // closebox take any 16-bit value just as kind does.
      const SInt16 v = SInt16(RcNumber(source, line, 1, -32768, 32767));
      (keyword == "kind"      ? record.kind
       : keyword == "visible" ? record.visible
                              : record.closeBox) = v;
    } else if (keyword == "refcon") {
      RcExpect(source, line, {RcToken::kNumber});
      record.refCon = SInt32(RcNumber(source, line, 1, -2147483648LL, 2147483647LL));
    } else if (keyword == "title") {
      RcExpect(source, line, {RcToken::kText});
      // A title of exactly 255 bytes is accepted; 256 fails.
      if (line.tokens[1].text.size() > 255)
        RcFail(source, line.number, "the title holds more than 255 bytes");
      record.title = line.tokens[1].text;
    } else if (keyword == "position") {
      RcExpect(source, line, {RcToken::kNumber});
      record.positionCode = UInt16(RcNumber(source, line, 1, 0, 0xFFFF));
    } else {
      RcFail(source, line.number, "unknown keyword '" + keyword + "'");
    }
  }
  for (const char* needed : {"bounds", "kind", "title"})
    if (!seen.count(needed))
      RcFail(source, source.body.empty() ? 1 : source.body.back().number,
             std::string("a window template needs '") + needed + "'");
  return BuildWindowTemplate(record);
}
