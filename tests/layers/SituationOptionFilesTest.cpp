/*
 * Tests how UOptions reads and writes a handler's option files and documents. The fixture sets up
 * the user's preferences folder and a registry with one LabelHandler whose current and default
 * options are FileLabels. Building a UOptions from the registry loads the files, or takes factory
 * settings when there are none. SaveOptionFiles writes the appearance file, the view defaults file
 * or both, and LoadOptionsFile reads documents either as a version number followed by option
 * chunks or, from version 21, as value-list text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "LayersTestSupport.h"
#include "framework/core/LFile.h"
#include "framework/core/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/TLabelOptions.h"
#include "layers/TLayerHandler.h"
#include "layers/UOptions.h"
#include "layers/UStandardFolders.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {


// Label options the class registry can build from a chunk.
class FileLabels : public TLabelOptions {
 public:
  // Registered in the last test so option chunks naming this class can be rebuilt from a stream.
  static constexpr FourCharCode kClassID = 'FlOp';
  explicit FileLabels(LStream* stream) : TLabelOptions(stream, kOptionsGroupStars) {}
  FileLabels() : TLabelOptions(kOptionsGroupStars) {}
  FourCharCode GetClassID() const override { return kClassID; }
};

// A handler whose current and default options are label options (switches and colours).
class LabelHandler : public TLayerHandler {
 public:
  explicit LabelHandler(SInt32 id) : TLayerHandler(id, id) {
    fCurrentOptions = new FileLabels;
    fDefaultOptions = new FileLabels;
    // The name ends in a space, so saved keys read as the name followed by the value's name, such
    // as "Labels On".
    fCurrentOptions->SetHandlerAndName(id, LStr255("Labels "));
    fDefaultOptions->SetHandlerAndName(id, LStr255("Labels "));
  }
  TLayer* CreateLayer(TSituation*) override { return nullptr; }
  // The casts rely on the constructor having stored FileLabels in both slots.
  TLabelOptions& Current() { return *static_cast<TLabelOptions*>(fCurrentOptions); }
  TLabelOptions& Default() { return *static_cast<TLabelOptions*>(fDefaultOptions); }
};

class SituationOptionFiles : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    // If the folder cannot be set up the test stops here.
    ASSERT_TRUE(InitPreferencesFolder());  // the user's folder in the fresh configuration
    handler = new LabelHandler(4100);
    registry.AddHandler(handler);
  }
  std::string PathOf(bool viewDefaults) {
    LFile file;
    // false locates the appearance file and true the view defaults file.
    UOptions::LocateOptionsFile(viewDefaults, file, false);
    std::string path;
    file.GetPath(path);
    return path;
  }
  // The keys of a saved value list.
  std::set<std::string> KeysOf(const std::string& path) {
    std::unique_ptr<TValueList> list = LoadValueListFile(LFile(path), false);
    std::set<std::string> keys;
    // GetKey points at a length byte, so the text starts one byte later and runs GetKeyLength
    // bytes; a list that fails to load gives an empty set.
    for (SInt32 i = 1; list && i <= list->GetCount(); ++i)
      keys.emplace(reinterpret_cast<const char*>(list->GetPairAt(i)->GetKey() + 1),
                   list->GetPairAt(i)->GetKeyLength());
    return keys;
  }
  std::string MakeFile(const std::string& name, const std::string& bytes) {
    const std::string path = fConfig + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    // The bytes are written unchanged, in binary mode, into the fixture's configuration folder.
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

  TLHList registry;
  LabelHandler* handler = nullptr;
};

TEST_F(SituationOptionFiles, StartWithoutFilesTakesFactorySettingsAndWritesTheAppearanceFile) {
  // Both options are switched off first, so the checks below show that construction reset them.
  handler->Current().SetOn(false);
  handler->Default().SetOn(false);
  UOptions options(registry);
  EXPECT_TRUE(handler->Current().IsOn());
  EXPECT_TRUE(handler->Default().IsOn());
  EXPECT_TRUE(std::filesystem::exists(PathOf(false)));
  EXPECT_FALSE(std::filesystem::exists(PathOf(true)));
  ASSERT_EQ(options.GetCurrentList().size(), 2u);  // the situation's own pair, the handler's

  // Each file keeps one kind of value: no key is in both.
  ASSERT_EQ(options.SaveOptionFiles(kViewDefaultsFile), 0);
  const std::set<std::string> appearance = KeysOf(PathOf(false));
  const std::set<std::string> defaults = KeysOf(PathOf(true));
  EXPECT_FALSE(appearance.empty());
  EXPECT_FALSE(defaults.empty());
  EXPECT_TRUE(appearance.count("Labels LabelColor"));
  EXPECT_FALSE(appearance.count("Labels On"));
  EXPECT_TRUE(defaults.count("Labels On"));
  for (const std::string& key : appearance) {
    if (key.rfind("Labels ", 0) == 0) {
      EXPECT_EQ(defaults.count(key), 0u) << key;
    }
  }
}

TEST_F(SituationOptionFiles, SavedOptionsComeBackAtTheNextStart) {
  {
    UOptions options(registry);
    // Only the current switch is turned off; saving both files also leaves the defaults off.
    handler->Current().SetOn(false);
    ASSERT_EQ(options.SaveOptionFiles(kBothOptionsFiles), 0);
    EXPECT_FALSE(handler->Default().IsOn());  // saving the view defaults keeps them as defaults
  }
  // Both are switched back on, so the next UOptions can leave them off only by reading the saved
  // files.
  handler->Current().SetOn(true);
  handler->Default().SetOn(true);
  UOptions options(registry);
  EXPECT_FALSE(handler->Current().IsOn());
  EXPECT_FALSE(handler->Default().IsOn());
}

TEST_F(SituationOptionFiles, AFailedWriteLeavesTheOldFileAsItWas) {
  UOptions options(registry);
  ASSERT_EQ(options.SaveOptionFiles(kViewDefaultsFile), 0);
  const std::string path = PathOf(true);
  const std::string before = OrvaneTest::ReadFile(path);
  ASSERT_FALSE(before.empty());
  handler->Current().SetLabelsOn(!handler->Current().AreLabelsOn());
  // A read-only file makes the save fail.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_NE(options.SaveOptionFiles(kViewDefaultsFile), 0);  // the error reaches the caller
  // Write permission is restored so the next save can succeed.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  EXPECT_EQ(OrvaneTest::ReadFile(path), before);
  ASSERT_EQ(options.SaveOptionFiles(kViewDefaultsFile), 0);
  EXPECT_NE(OrvaneTest::ReadFile(path), before);  // the change was one the file holds
}

TEST_F(SituationOptionFiles, DocumentsAndValueListsReadAsOptions) {
  // The class is registered only if it is not registered already.
  if (!IsClassRegistered(FileLabels::kClassID)) RegisterClass<FileLabels>(FileLabels::kClassID);
  UOptions options(registry);
  // A document of version 12: the chunk list after the version.
  handler->Current().SetOn(false);
  TFastHandleStream chunks(1000);
  // The version number 12 comes first as an Int32, then the chunks.
  chunks.WriteInt32(12);
  // The chunks are written while the option is off; it is then switched on, so the load must turn
  // it off again.
  options.WriteCurrentChunks(chunks, 12);
  const std::string v12 = MakeFile("old.qxf", std::string(*chunks.GetDataHandle(),
                                                           chunks.GetLength()));
  handler->Current().SetOn(true);
  EXPECT_EQ(options.LoadOptionsFile(LFile(v12), false), 0);
  EXPECT_FALSE(handler->Current().IsOn());

  // A document of version 21 or more is a value list from its start.
  TValueList list;
  list.SetAddAllowed(true);
  handler->Current().SetOn(false);
  // The value list is filled while the option is off, in the same way as the chunks.
  options.WriteCurrentToValueList(list);
  handler->Current().SetOn(true);
  TFastHandleStream text(4000);
  list.WriteText(text, TValueList::kNoExtraHeaderLine, 0);
  const std::string v21 = MakeFile("new.qxf", std::string(*text.GetDataHandle(),
                                                           text.GetLength()));
  EXPECT_EQ(options.LoadOptionsFile(LFile(v21), false), 0);
  EXPECT_FALSE(handler->Current().IsOn());

  // Version 1 is refused; a missing file reads nothing; reverting first goes to the defaults.
  const std::string v1 = MakeFile("older.qxf", std::string("\0\0\0\1", 4));
  // The refused file returns 10000 and leaves the option as it was.
  EXPECT_EQ(options.LoadOptionsFile(LFile(v1), false), 10000);
  EXPECT_FALSE(handler->Current().IsOn());
  // With revert set, the defaults (on) are applied before the missing file is found, so fnfErr
  // comes back and the option is on.
  EXPECT_EQ(options.LoadOptionsFile(LFile(fConfig + "/none.qxo"), true), fnfErr);
  EXPECT_TRUE(handler->Current().IsOn());
}

}  // namespace
