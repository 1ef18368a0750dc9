// What the plug-ins are told of an object (its key, name, layer and the selection itself), and
// the object's tokens of a link template filled from that record.
#pragma once

#include <string>

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

class TScene;
class TSelection;

struct SPluginObjectRecord {
  UInt32 key = 0;
  LStr255 name;
  SInt32 layerID = 0;
  TSelection* selection = nullptr;
};

// The record of the selection for the scene's situation (without a scene: key 0 and the name
// for no situation).
void FillPluginObjectRecord(TSelection* selection, SPluginObjectRecord& record, TScene* scene);
// Replaces the token's first occurrence by the value, percent-encoded.
void ReplaceURLToken(const char* token, const std::string& value, std::string& url);
// The object's tokens: "_k_" key, "_n_" name, "_g_" layer; with a scene and a selection "_r_"
// and "_d_" (its direction in degrees) and "_c_"; with a selection "_t_" (its type code).
void FillObjectLinkTokens(const SPluginObjectRecord& record, TScene* scene, std::string& url);
