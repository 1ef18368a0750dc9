// Editions made the way the program makes them: from an edition file in a data folder of the
// test's own, with the program's resource file open for their texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "application/TProduct.h"

class EditionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // Points the program at a fresh data folder holding an edition file of that letter and
  // level, forgets the current edition and asks for a new one.
  static TProduct* FromFile(char letter, SInt32 level);
  // A fresh data folder (without an edition file) that the program takes as its data folder.
  static std::string UseNewDataFolder();
};
