#include "layers/UOptions.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "layers/TSituation.h"

std::map<SInt32, SInt32>& UOptions::GlobalOptions() {
  static std::map<SInt32, SInt32> options;
  return options;
}

std::map<SInt32, SInt32>& UOptions::HandlerOptions() {
  static std::map<SInt32, SInt32> options;
  return options;
}

void UOptions::StoreLayerOptionsInHandlers(TSituation* situation) {
  if (situation) HandlerOptions() = situation->LayerOptions();
}

void UOptions::ResetLayerOptionsFromHandlers(TSituation* situation, bool) {
  if (!situation) return;
  situation->LayerOptions() = HandlerOptions();
  situation->BroadcastChanged(false);
}

void UOptions::StoreGlobalOptionsInHandlers() {
  HandlerOptions() = GlobalOptions();
}

void UOptions::ResetGlobalOptionsFromHandlers() {
  GlobalOptions() = HandlerOptions();
}

void UOptions::WriteHandlerOptions(LStream& stream, SInt32) {
  stream.WriteInt32(SInt32(HandlerOptions().size()));
  for (const auto& [key, value] : HandlerOptions()) {
    stream.WriteInt32(key);
    stream.WriteInt32(value);
  }
}

void UOptions::ReadHandlerOptions(LStream& stream, SInt32) {
  const SInt32 count = stream.ReadInt32();
  if (count < 0 || count > stream.BytesLeft() / 8) RaiseError(-19);
  std::map<SInt32, SInt32> options;
  for (SInt32 i = 0; i < count; ++i) {
    const SInt32 key = stream.ReadInt32();
    options[key] = stream.ReadInt32();
  }
  HandlerOptions() = std::move(options);
}
