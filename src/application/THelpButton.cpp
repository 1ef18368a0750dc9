/*
 * Turns a page name read from the button's resource stream into a help address and opens it in the
 * browser on each click, provided an internet connection exists.
 */
#include "application/THelpButton.h"

#include "application/UHelpSettings.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/win32/AppFolder.h"
#include "observing/UURLTemplates.h"
#include "plugins/UInternetConnection.h"

namespace {

constexpr size_t kMaxText = 255;

// The first occurrence of the token replaced; the result cut to 255 characters.
void ReplaceFirst(std::string& text, const std::string& token, const std::string& by) {
  // Only the first match changes; without the token the text is left as it is.
  const size_t at = text.find(token);
  if (at == std::string::npos) return;
  text.replace(at, token.size(), by);
  if (text.size() > kMaxText) text.resize(kMaxText);
}

}  // namespace

THelpButton::THelpButton(LStream* stream) : LButton(stream) {
  LStr255 page;
  stream->ReadPString(page);
  fPage = page.ToStdString();
}

std::string THelpButton::HelpAddress(const std::string& page, SInt32 pageNumber) {
  std::string topic = page + gHelpTopicSuffix.ToStdString();
  // The topic is cut before substitution, and ReplaceFirst cuts the whole address again after each
  // step.
  if (topic.size() > kMaxText) topic.resize(kMaxText);
  std::string address;
  std::string folder;
  // Online the folder stays empty, so "_1_" simply disappears from the template.
  if (gUseOnlineHelp) {
    address = gOnlineHelpTemplate.ToStdString();
  } else {
    address = gLocalHelpTemplate.ToStdString();
    folder = gAppFolder;
  }
  ReplaceFirst(address, "_1_", folder);
  ReplaceFirst(address, "_2_", std::to_string(pageNumber));
  ReplaceFirst(address, "*", topic);
  return ExpandURLTemplate(address);
}

void THelpButton::OnPartClicked(SInt16 part) {
  LButton::OnPartClicked(part);
  const std::string address = HelpAddress(fPage, fPageNumber);
  // The address is built even without a connection; then the click only does the button's own
  // handling.
  if (gInternetConnection) UNetscape::LaunchURL(address);
}
