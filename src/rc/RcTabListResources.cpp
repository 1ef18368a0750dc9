// The compiler of tab lists ('tab#'):
//   version 1                  # optional, before the tabs
//   tab "Stars"
//   tab "Planets" icon 9404
#include "framework/win32/UTabListRecords.h"
#include "rc/RcCompiler.h"

// version starts at 1 and may be set only while no tab has been read; several version lines before
// the first tab are allowed, and the last one wins.
std::vector<UInt8> CompileTabListSource(const RcSource& source) {
  std::vector<STabListEntry> tabs;
  SInt16 version = 1;
  for (const RcLine& line : source.body) {
    const std::string& k = line.Keyword();
    if (k == "version") {
      RcExpect(source, line, {RcToken::kNumber});
      if (!tabs.empty()) RcFail(source, line.number, "'version' comes before the tabs");
      version = SInt16(RcNumber(source, line, 1, -32768, 32767));
    } else if (k == "tab") {
      STabListEntry tab;
      // A line of just the keyword and its title takes the short form. A bare 'tab' also lands
      // here and fails for lacking its text. A longer line must be exactly a title, the word
      // 'icon' and a number.
      if (line.tokens.size() <= 2) {
        RcExpect(source, line, {RcToken::kText});
      } else {
        RcExpect(source, line, {RcToken::kText, RcToken::kWord, RcToken::kNumber});
        if (line.tokens[2].text != "icon")
          RcFail(source, line.number, "a tab's title may be followed by 'icon <id>' only");
        tab.iconId = SInt16(RcNumber(source, line, 3, -32768, 32767));
      }
      tab.title = line.tokens[1].text;
      if (tab.title.size() > 255)
        RcFail(source, line.number, "a tab title holds at most 255 bytes");
      tabs.push_back(tab);
    } else {
      RcFail(source, line.number, "unknown keyword '" + k + "'; expected 'tab' or 'version'");
    }
  }
  if (tabs.size() > 0x7FFF) RcFail(source, 1, "a tab list holds at most 32767 tabs");
  return BuildTabListRecord(tabs, version);
}
