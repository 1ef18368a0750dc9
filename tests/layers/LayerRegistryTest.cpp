/*
 * Writes files into the fixture's data folder, scans it and checks which handlers, star
 * catalogues, open files and alerts result. OpenDescriptors counts the process's open files, so a
 * test can see whether a scanned file stays open; ValueList and CustomFile build the description
 * and chunked files the scan reads. The fixture resets the shared command counter, the next 3d
 * order and the main image set id, and turns on every content feature of the test edition. It also
 * swaps in an alert handler that records each alert as message|info and answers OK, and TearDown
 * puts the handler and features back. Clear empties the folder and the recorded alerts between
 * cases.
 */
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "application/TProduct.h"
#include "framework/win32/UModalAlerts.h"
#include "layers/ChunkedFileBuilder.h"
#include "layers/LayersTestSupport.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "planets/TPlanetLH.h"
#include "skylayers/TDataSetHandlers.h"
#include "stars/TStarLH.h"
#include "support/TestEdition.h"
#include "utilities/TValueList.h"

namespace {

namespace fs = std::filesystem;
using OrvaneTest::AsString;
using OrvaneTest::BuildChunkedFile;
using OrvaneTest::ChunkedFileSpec;

// Counts the entries of /proc/self/fd, which include the listing's own descriptor and the dot
// entries; only differences between two counts are used, so those cancel, and without the
// directory every count is 0.
int OpenDescriptors() {
  int n = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir)) ++n;
    closedir(dir);
  }
  return n;
}

// A description file with one Kind item, its lines ending in CR LF.
std::string ValueList(const std::string& kind) {
  return "<ValueList>\r\n<Item Key=\"Kind\" Value=\"" + kind + "\">\r\n</ValueList>\r\n";
}

// A chunked file of type 11 marked custom, with the given handler id, order key 7650 and
// always-loaded flag.
std::string CustomFile(int id, bool alwaysLoaded = false) {
  ChunkedFileSpec spec;
  spec.type = 11;
  spec.custom = true;
  spec.handlerID = id;
  spec.handlerOrder = 7650;
  spec.alwaysLoaded = alwaysLoaded;
  return AsString(BuildChunkedFile(spec));
}

class Registry : public OrvaneTest::LayersFixture {
 protected:
  void SetUp() override {
    LayersFixture::SetUp();
    TLayerHandler::SetDynamicCommandCounter(kFirstDynamicCommand);
    T3dLayerHandler::SetNextOrder(T3dLayerHandler::kFirstOrder);
    TImageLH::SetMainImageSetID(0);
    OrvaneTest::TestEdition().SetContentFeatures(true, true, true, true);
    // Alerts are recorded instead of shown, and answering OK lets the scan go on.
    fSavedHandler = SetAlertTestHandler([this](const SAlertRequest& request) {
      fAlerts.push_back(request.message + "|" + request.info);
      return kAlertOK;
    });
  }
  void TearDown() override {
    SetAlertTestHandler(fSavedHandler);
    // The custom data test turns a feature off, so every test ends with all of them on again.
    OrvaneTest::TestEdition().SetContentFeatures(true, true, true, true);
    LayersFixture::TearDown();
  }
  void Put(const std::string& name, const std::string& bytes) {
    OrvaneTest::WriteFile(fData + "/" + name, bytes);
  }
  void Clear() {
    // Removes files and folders alike, so the next case scans only what it writes.
    for (const auto& entry : fs::directory_iterator(fData)) fs::remove_all(entry.path());
    fAlerts.clear();
  }

  AlertTestHandler fSavedHandler;
  std::vector<std::string> fAlerts;
};

// Each case puts one file.qxd into an emptied folder and scans it on its own, so a file's first
// byte alone decides the result.
TEST_F(Registry, DataFilesByTheirTypeByte) {
  ChunkedFileSpec hubble, hipparcos;
  hipparcos.type = 10;
  // The first 50 bytes of a default catalogue file, which the table expects to be reported as
  // damaged and not kept open.
  std::string truncated = AsString(BuildChunkedFile(hubble)).substr(0, 50);
  struct Case {
    const char* what;
    std::string bytes;
    SInt32 handler;     // a handler of this id is registered afterwards (0: none expected)
    size_t catalogues;  // star catalogues added
    bool kept;          // the file stays open
    std::string alert;
  } cases[] = {
      {"type 0", std::string("\x00xyz", 4), 0, 0, false, ""},
      {"type 1", "\x01xyz", 0, 0, false, ""},
      {"type 3", "\x03", 0, 0, false, ""},
      {"type 5", "\x05", 0, 0, false, ""},
      {"type 9", "\x09", 0, 0, false, ""},
      {"type 13", "\x0D", 0, 0, false, ""},
      {"type 200", "\xC8", 0, 0, false, ""},
      {"solar-system database",
       "\x02"
       "data",
       TPlanetLH::kID, 0, true, ""},
      {"image set", "\x06images", TImageLH::kDefaultID, 0, true, ""},
      {"Hubble catalogue", AsString(BuildChunkedFile(hubble)), TStarLH::kID, 1, true, ""},
      {"Hipparcos/Tycho catalogue", AsString(BuildChunkedFile(hipparcos)), TStarLH::kID, 1, true,
       ""},
      {"custom data", CustomFile(4242), 4242, 0, true, ""},
      {"three-dimensional data",
       "\x0C"
       "3d",
       -99999, 0, false, ""},
      {"notice", "\x08", 0, 0, false,
       "The data folder holds the notice \"file.qxd\".|It holds no sky data and is not "
       "loaded. Remove it from the data folder to stop this message."},
      {"a damaged catalogue", truncated, TStarLH::kID, 0, false,
       "A Hubble Guide Star Catalog file could not be read. It may be damaged; it is skipped.|"},
      {"an empty file", "", 0, 0, false,
       "A data file could not be read. It may be damaged; it is skipped.|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    Put("file.qxd", c.bytes);
    TLHList registry;
    // Counted right before the scan, so the difference is just the files the scan left open.
    const int before = OpenDescriptors();
    registry.ScanDataFolder(nullptr);
    EXPECT_EQ(OpenDescriptors() - before, c.kept ? 1 : 0);
    if (c.handler) {
      EXPECT_NE(registry.FindHandler(c.handler), nullptr);
    } else {
      EXPECT_TRUE(registry.GetHandlersInOrder().empty());
    }
    auto* stars = dynamic_cast<TStarLH*>(registry.FindHandler(TStarLH::kID));
    EXPECT_EQ(stars ? stars->GetDataInterfaces().size() : 0, c.catalogues);
    if (c.alert.empty()) {
      // The text after << is built only when the expectation fails, that is when an alert was
      // recorded, so front() has an element.
      EXPECT_TRUE(fAlerts.empty()) << fAlerts.front();
    } else {
      ASSERT_EQ(fAlerts.size(), 1u);
      EXPECT_EQ(fAlerts[0], c.alert);
    }
    // Only for the solar-system case, and only when a planet data interface was made: one file
    // gives one stream.
    if (c.handler == TPlanetLH::kID && registry.GetPlanetDataInterface()) {
      EXPECT_EQ(registry.GetPlanetDataInterface()->GetStreamCount(), 1);
    }
  }
}

TEST(RegistryNotice, ATextWithoutAStarStandsAsItIs) {
  LStr255 text("A notice from the data folder.");
  // Only the first star is replaced by the file name; a text without a star stays as it is.
  TLHList::MakeNoticeText(text, LStr255("note.qxd"));
  EXPECT_EQ(text.ToStdString(), "A notice from the data folder.");
  LStr255 starred("See * and *.");
  TLHList::MakeNoticeText(starred, LStr255("note.qxd"));
  EXPECT_EQ(starred.ToStdString(), "See note.qxd and *.");
}

TEST_F(Registry, TheSameCatalogueTwiceIsOpenedOnce) {
  ChunkedFileSpec spec;
  std::string bytes = AsString(BuildChunkedFile(spec));
  Put("a.qxd", bytes);
  // The extra byte does not make a second catalogue: one data interface is added for both files.
  Put("b.qxd", bytes + "x");  // one byte longer: the same catalogue
  TLHList registry;
  registry.ScanDataFolder(nullptr);
  auto* stars = dynamic_cast<TStarLH*>(registry.FindHandler(TStarLH::kID));
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ(stars->GetDataInterfaces().size(), 1u);
}

TEST_F(Registry, CustomDataSets) {
  // Of two files with one id the first makes the handler; the second is closed.
  Put("a.qxd", CustomFile(77));
  Put("b.qxd", CustomFile(77));
  {
    TLHList registry;
    const int before = OpenDescriptors();
    registry.ScanDataFolder(nullptr);
    // Only the first file of id 77 stays open and makes a handler, which takes the first dynamic
    // command.
    EXPECT_EQ(OpenDescriptors() - before, 1);
    EXPECT_EQ(registry.GetHandlersInOrder().size(), 1u);
    EXPECT_EQ(registry.FindHandler(77)->GetToggleCommand(), kFirstDynamicCommand);
  }
  // None once the command counter reaches 5400, not even one always loaded.
  Clear();
  Put("c.qxd", CustomFile(78, true));
  TLayerHandler::SetDynamicCommandCounter(kLastCustomDataCommand);
  {
    TLHList registry;
    const int before = OpenDescriptors();
    registry.ScanDataFolder(nullptr);
    EXPECT_EQ(OpenDescriptors() - before, 0);
    EXPECT_EQ(registry.FindHandler(78), nullptr);
    EXPECT_TRUE(fAlerts.empty());
  }
  // An edition that opens only the sets marked as always loaded.
  TLayerHandler::SetDynamicCommandCounter(kLastCustomDataCommand - 3);
  OrvaneTest::TestEdition().SetContentFeatures(true, true, false, true);
  Put("d.qxd", CustomFile(79, false));
  TLHList registry;
  registry.ScanDataFolder(nullptr);
  EXPECT_NE(registry.FindHandler(78), nullptr);
  EXPECT_EQ(registry.FindHandler(79), nullptr);
}

TEST_F(Registry, DescriptionFiles) {
  Put("images.txt", ValueList("ImageSet"));
  Put("panorama.txt", ValueList("Panorama"));
  Put("upper.TXT", ValueList("ImageSet"));  // not read: the extension differs in case
  Put("other.txt", ValueList("Something"));
  Put("plain.txt", "no value list here");
  TLHList registry;
  registry.ScanDataFolder(nullptr);
  const std::vector<TLayerHandler*> handlers = registry.GetHandlersInOrder();
  // The unknown kind of other.txt and the plain text add no handler and raise no alert, and the
  // two ImageSet files give a single handler.
  ASSERT_EQ(handlers.size(), 2u);
  // Listed by order key, so the panorama's 2000 comes first.
  EXPECT_EQ(handlers[0]->GetOrder(), 2000);  // the panorama
  EXPECT_EQ(handlers[1]->GetOrder(), TImageLH::kOrder);
  EXPECT_TRUE(fAlerts.empty());
}

TEST_F(Registry, AnAllSkyImageOnAnEditionWithoutThemAddsNothing) {
  OrvaneTest::TestEdition().SetContentFeatures(false, true, true, true);
  Put("sky.txt", ValueList("AllSkyImage"));
  TLHList registry;
  registry.ScanDataFolder(nullptr);
  // With the first content feature off, an all-sky description is skipped silently: no handler
  // 2100 and no other.
  EXPECT_EQ(registry.FindHandler(2100), nullptr);
  EXPECT_TRUE(registry.GetHandlersInOrder().empty());
  EXPECT_TRUE(fAlerts.empty());
}

TEST_F(Registry, InitializeLoadsTheSolarSystemDatabase) {
  Put("solar.qxd",
      "\x02"
      "db");
  TLHList registry;
  // Initialize scans the data folder and loads the one database file once.
  registry.Initialize(TValueList(), nullptr);
  ASSERT_NE(registry.GetPlanetDataInterface(), nullptr);
  EXPECT_EQ(registry.GetPlanetDataInterface()->GetLoadCount(), 1);
  // The built-in handlers in ascending order key.
  std::vector<SInt32> ids;
  for (TLayerHandler* handler : registry.GetHandlersInOrder()) ids.push_back(handler->GetID());
  // Sorted by order key, not by id: 59000 comes before 55000.
  const std::vector<SInt32> expected = {1000, 3000,  5000,  5500,  5600, 6000,
                                        7000, 10000, 59000, 55000, 60000};
  EXPECT_EQ(ids, expected);
}

// Without a solar-system database the alert comes and the program ends with code 1, once the
// scan has seen every file (here the image set sorted after where a database would be).
TEST_F(Registry, WithoutADatabaseTheProgramEnds) {
  // a.qxd is of type 1, which the scan ignores, and z.qxd sorts after where a database would be.
  Put("a.qxd", "\x01");
  Put("z.qxd", "\x06images");
  // EXPECT_EXIT runs the block in a child process, and the pattern is matched against that child's
  // standard error, where the handler prints whether the image set was registered when the alert
  // came.
  EXPECT_EXIT(
      {
        TLHList registry;
        SetAlertTestHandler([&registry](const SAlertRequest& request) {
          std::fprintf(stderr, "alert: %s; image set %s\n", request.message.c_str(),
                       registry.FindHandler(TImageLH::kDefaultID) ? "found" : "missing");
          return kAlertOK;
        });
        registry.Initialize(TValueList(), nullptr);
      },
      ::testing::ExitedWithCode(1), "holds no solar-system database.*; image set found");
}

}  // namespace
