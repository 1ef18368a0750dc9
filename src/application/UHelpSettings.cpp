/*
 * Keeps the help settings in four globals, gives them their factory values, and copies them from
 * and to a value list under keys of string list 9600.
 */
#include "application/UHelpSettings.h"

#include "utilities/TValueList.h"

namespace {
constexpr SInt16 kHelpKeys = 9600;
constexpr SInt16 kUseOnlineItem = 1;
constexpr SInt16 kOnlineTemplateItem = 2;
constexpr SInt16 kLocalTemplateItem = 3;
constexpr SInt16 kLocalTemplateFactoryItem = 4;
constexpr SInt16 kSuffixItem = 5;
constexpr SInt16 kSuffixFactoryItem = 6;
constexpr SInt16 kStartupTexts = 10031;
constexpr SInt16 kOnlineTemplateFactoryItem = 8;
}  // namespace

bool gUseOnlineHelp = true;
LStr255 gOnlineHelpTemplate;
LStr255 gLocalHelpTemplate;
LStr255 gHelpTopicSuffix;

void SetHelpSettingsDefaults() {
  gUseOnlineHelp = true;
  // The factory online template comes from string list 10031, while the other factory values come
  // from list 9600.
  gOnlineHelpTemplate = LStr255(kStartupTexts, kOnlineTemplateFactoryItem);
  gLocalHelpTemplate = LStr255(kHelpKeys, kLocalTemplateFactoryItem);
  gHelpTopicSuffix = LStr255(kHelpKeys, kSuffixFactoryItem);
}

void ReadHelpSettings(const TValueList& list) {
  // Only items 1, 2, 3 and 5 are stored in the list; the factory items 4, 6 and 8 are never read
  // from it or written to it.
  list.GetBoolAt(kHelpKeys, kUseOnlineItem, gUseOnlineHelp);
  list.GetStringAt(kHelpKeys, kOnlineTemplateItem, gOnlineHelpTemplate);
  list.GetStringAt(kHelpKeys, kLocalTemplateItem, gLocalHelpTemplate);
  list.GetStringAt(kHelpKeys, kSuffixItem, gHelpTopicSuffix);
}

void WriteHelpSettings(TValueList& list) {
  list.SetBoolAt(kHelpKeys, kUseOnlineItem, gUseOnlineHelp, false);
  list.SetStringAt(kHelpKeys, kOnlineTemplateItem, gOnlineHelpTemplate, false);
  list.SetStringAt(kHelpKeys, kLocalTemplateItem, gLocalHelpTemplate, false);
  list.SetStringAt(kHelpKeys, kSuffixItem, gHelpTopicSuffix, false);
}
