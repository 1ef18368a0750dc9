/*
 * Implements the handler base. It owns the current and default options and copies between them
 * without fading, builds folder names from a template, hands out blocks of run-time command
 * numbers from one shared counter, and makes run-time data-set ids from the clock. The preference
 * and data hooks do nothing in the base.
 */
#include "layers/TLayerHandler.h"

#include <ctime>

#include "application/TXApplication.h"
#include "layers/TOptions.h"
#include "layers/UOptions.h"
#include "selection/UObjectTypes.h"
#include "utilities/TTimer.h"

namespace {

constexpr SInt16 kGeneralSigns = 10001, kHandlerNameIndex = 8;
constexpr SInt16 kLayerFolderNames = 10124, kFolderTemplateIndex = 3;
constexpr SInt32 kMaxFolderName = 32;

// All handlers share this counter, and each TakeDynamicCommands call moves it on by three.
SInt32 sDynamicCommands = kFirstDynamicCommand;

void Transfer(TOptions* target, const TOptions* source) {
  if (!target || !source) return;
  StFadingOff noFading;
  // The copy runs with no situation, and the fading guard covers the broadcast too.
  target->Assign(nullptr, *source);
  target->BroadcastChanged();
}

LStr255 FillTemplate(const LStr255& folderTemplate, const LStr255& name) {
  LStr255 result(folderTemplate);
  // A position of 0 means there is no '*', and the template is then returned unchanged.
  const SInt32 star = result.FindChar('*');
  if (star > 0) result.ReplaceWithString(star, 1, name);
  return result;
}

}  // namespace

TLayerHandler::TLayerHandler(SInt32 id, SInt32 order)
    : fID(id), fOrder(order), fName(kGeneralSigns, kHandlerNameIndex) {}

TLayerHandler::~TLayerHandler() {
  delete fCurrentOptions;
  delete fDefaultOptions;
}

void TLayerHandler::ReadPreferences(const TValueList&) {}

void TLayerHandler::WritePreferences(TValueList&) {}

void TLayerHandler::SetDefaultPreferences() {}

bool TLayerHandler::AdoptTextFile(LFileStream*, TSplashScreen*) {
  return false;
}

void TLayerHandler::RevertOptions() {
  Transfer(fCurrentOptions, fDefaultOptions);
}

void TLayerHandler::SaveOptionsAsDefault() {
  Transfer(fDefaultOptions, fCurrentOptions);
}

void TLayerHandler::GetOptions(TOptions*& current, TOptions*& defaults) {
  current = fCurrentOptions;
  defaults = fDefaultOptions;
}

void TLayerHandler::AddDatabaseMenuItems(std::vector<TDatabaseMenuItem*>&) {}

void TLayerHandler::CollectAllObjects(std::vector<TSelection*>&) {}

void TLayerHandler::RegisterObjectTypes() {
  MarkObjectTypeUsed('xxxx');
}

void TLayerHandler::GetTranslatedName(LStr255& name) const {
  // No translation is loaded yet: the name stands.
  name = fName;
}

void TLayerHandler::GetFolderName(LStr255& name) const {
  MakeFolderName(LStr255(kLayerFolderNames, kFolderTemplateIndex), fName, name);
}

void TLayerHandler::MakeFolderName(const LString& folderTemplate, const LString& handlerName,
                                   LStr255& name) {
  name = FillTemplate(LStr255(folderTemplate), LStr255(handlerName));
  // A template without '*', or a result of at most 32 characters, stands as filled.
  if (folderTemplate.FindChar('*') == 0 || name.GetLength() <= kMaxFolderName) return;
  // Cutting the last excess characters of the name brings the result to 32. For example, a
  // 20-character template with one '*' and a 20-character name fill to 39, so the excess is 7, the
  // name keeps 13 characters and the result is 32. When the excess reaches the name's length, the
  // name is dropped and the bare template may stay longer than 32.
  const SInt32 excess = name.GetLength() - kMaxFolderName;
  LStr255 shortened(handlerName);
  if (excess >= shortened.GetLength())
    shortened = LStr255();
  else
    shortened.Erase(shortened.GetLength() - excess + 1, excess);
  name = FillTemplate(LStr255(folderTemplate), shortened);
}

SInt32 TLayerHandler::GetDynamicCommandCounter() {
  return sDynamicCommands;
}

void TLayerHandler::SetDynamicCommandCounter(SInt32 value) {
  sDynamicCommands = value;
}

void TLayerHandler::TakeDynamicCommands() {
  // From 5220, this handler gets 5220, 5221 and 5222, and the counter moves to 5223.
  fToggleCommand = sDynamicCommands;
  fSecondCommand = sDynamicCommands + 1;
  fThirdCommand = sDynamicCommands + 2;
  sDynamicCommands += 3;
}

SInt32 MakeUniqueLayerId(UInt32 microseconds, SInt32 year, SInt32 month, SInt32 day, SInt32 hour,
                         SInt32 minute, SInt32 second) {
  // This counts seconds since 1904 with 365-day years and 30-day months, so leap days and month
  // lengths are ignored; only the low 16 bits are kept.
  const SInt64 seconds = SInt64(year - 1904) * 31536000 + SInt64(month - 1) * 2592000 +
                         SInt64(day - 1) * 86400 + SInt64(hour) * 3600 + SInt64(minute) * 60 +
                         second;
  const UInt32 low = static_cast<UInt32>(seconds) & 0xFFFF;
  // For example, microseconds 0x12345 and 10 seconds into 1904 give 0x2345000A. When bit 15 of the
  // microseconds is set, the id is negative.
  return static_cast<SInt32>(((microseconds & 0xFFFF) << 16) | low);
}

SInt32 MakeUniqueLayerId() {
  const UInt32 microseconds = static_cast<UInt32>(static_cast<UInt64>(GetMicroseconds()));
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // The UTC fields count years from 1900 and months from 0, hence the corrections in the call
  // below.
  gmtime_r(&now, &utc);
  return MakeUniqueLayerId(microseconds, utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                           utc.tm_hour, utc.tm_min, utc.tm_sec);
}
