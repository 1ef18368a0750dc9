/*
 * Fills the record that tells plug-ins about a selection, then substitutes that record's values
 * into a link template's tokens. FillPluginObjectRecord resets the record first, so a null
 * selection leaves every field at its default. FillObjectLinkTokens reads the record and, for the
 * direction and type tokens, calls back into the selection it holds.
 */
#include "plugins/UPluginObjectRecord.h"

#include <cmath>

#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "utilities/TCartesian.h"

namespace {

// The number of degrees in one radian, 180 divided by pi; it converts the spherical angles below.
constexpr double kDegreesPerRadian = 57.29577951308232;

std::string Fixed(double value, SInt16 decimals) {
  LStr255 text;
  text.AssignReal(value, 1, decimals);
  return text.ToStdString();
}

}  // namespace

void FillPluginObjectRecord(TSelection* selection, SPluginObjectRecord& record, TScene* scene) {
  // The record is reset before anything else, so no field from an earlier fill survives. A null
  // selection returns with key 0, an empty name and layer 0.
  record = SPluginObjectRecord();
  record.selection = selection;
  if (!selection) return;
  // Without a scene there is no situation, so the key stays 0 and the name is asked for a null
  // situation.
  TSituation* situation = scene ? scene->GetSituation() : nullptr;
  record.key = situation ? selection->GetKey(situation) : 0;
  selection->GetNameFor(record.name, situation);
  record.layerID = selection->GetLayerID();
}

void ReplaceURLToken(const char* token, const std::string& value, std::string& url) {
  const auto at = url.find(token);
  // A template without the token is left unchanged, and the call costs only the search.
  if (at == std::string::npos) return;
  LStr255 escaped(value.c_str());
  escaped.UrlEscape(true);
  url.replace(at, std::char_traits<char>::length(token), escaped.ToStdString());
}

void FillObjectLinkTokens(const SPluginObjectRecord& record, TScene* scene, std::string& url) {
  ReplaceURLToken("_k_", std::to_string(record.key), url);
  ReplaceURLToken("_n_", record.name.ToStdString(), url);
  ReplaceURLToken("_g_", std::to_string(record.layerID), url);
  if (!record.selection) return;
  if (scene) {
    TCartesian direction, spherical;
    record.selection->GetDirection(direction, scene->GetSituation());
    CartesianToSpherical(direction, spherical);
    double ra = spherical.x * kDegreesPerRadian;
    // Right ascension is folded into 0 to 360 degrees. For example, an angle of -1.5708 radians
    // gives -90 degrees, which becomes 270.
    if (ra < 0) ra += 360;
    ReplaceURLToken("_r_", Fixed(ra, 6), url);
    ReplaceURLToken("_d_", Fixed(spherical.y * kDegreesPerRadian, 6), url);
    // No selection kind has a secondary name yet.
    ReplaceURLToken("_c_", "", url);
  }
  LStr255 type;
  type.AssignFourCharCode(record.selection->GetObjectType());
  ReplaceURLToken("_t_", type.ToStdString(), url);
}
