// A button that opens a page of the help in the user's browser: the help installed beside the
// program or the online help site, as the help settings say.
#pragma once

#include <string>

#include "framework/win32/LButton.h"

class THelpButton : public LButton {
 public:
  enum : FourCharCode { kClassID = 'buHe' };

  // The button record, then the page name as a counted string.
  explicit THelpButton(LStream* stream);

  // Opens the page through the internet connection, when there is one.
  void OnPartClicked(SInt16 part) override;

  // The address of a page: the online or the local template with "_1_" the folder (empty
  // online), "_2_" the page number and "*" the page followed by the topic suffix; each step is
  // cut to 255 characters.
  static std::string HelpAddress(const std::string& page, SInt32 pageNumber);

  // The help needs no preparation at start-up.
  static void InitializeHelpSystem() {}

  const std::string& GetPage() const { return fPage; }

 private:
  std::string fPage;
  SInt32 fPageNumber = 0;
};
