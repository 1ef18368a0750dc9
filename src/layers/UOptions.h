// The options machinery, as far as undo uses it: the layer handlers keep one set of options
// that the situation's layers (or the application-wide options) give to them and take back,
// and that is written to and read from streams.
#pragma once

#include <map>

#include "platform/quicktime/MacTypes.h"

class LStream;
class TSituation;

class UOptions {
 public:
  // Every layer of the situation gives its options to its handler.
  static void StoreLayerOptionsInHandlers(TSituation* situation);
  // Every layer takes its handler's options back; then the change is broadcast.
  static void ResetLayerOptionsFromHandlers(TSituation* situation, bool flag);
  // The same two steps for the application-wide options.
  static void StoreGlobalOptionsInHandlers();
  static void ResetGlobalOptionsFromHandlers();

  // The handlers' options; format 33 is a 32-bit count, then key and value pairs (32-bit
  // each). Reading a count the stream cannot hold throws -19 and changes nothing.
  static void WriteHandlerOptions(LStream& stream, SInt32 format);
  static void ReadHandlerOptions(LStream& stream, SInt32 format);

  // The application-wide options and the handlers' set.
  static std::map<SInt32, SInt32>& GlobalOptions();
  static std::map<SInt32, SInt32>& HandlerOptions();
};
