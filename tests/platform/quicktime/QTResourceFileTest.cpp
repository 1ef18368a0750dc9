#include <gtest/gtest.h>

#include <functional>

#include "platform/quicktime/QTResourceFile.h"

namespace {

std::vector<UInt8> Bytes(const std::string& s) {
  return std::vector<UInt8>(s.begin(), s.end());
}

std::vector<UInt8> SampleImage() {
  QTResourceFileWriter writer;
  EXPECT_TRUE(writer.Add('STR#', 200, "Second", Bytes("bb")));
  EXPECT_TRUE(writer.Add('STR#', -5, "", Bytes("a")));
  EXPECT_TRUE(writer.Add('TrAn', 128, "Table", Bytes(std::string(256, 'x')), 0x20));
  EXPECT_TRUE(writer.Add('STR ', 7, "", {}));
  return writer.Build();
}

UInt32 Get32(const std::vector<UInt8>& v, size_t at) {
  return (UInt32(v[at]) << 24) | (UInt32(v[at + 1]) << 16) | (UInt32(v[at + 2]) << 8) | v[at + 3];
}
void Put16(std::vector<UInt8>& v, size_t at, UInt32 x) {
  v[at] = UInt8(x >> 8);
  v[at + 1] = UInt8(x);
}
void Put32(std::vector<UInt8>& v, size_t at, UInt32 x) {
  Put16(v, at, x >> 16);
  Put16(v, at + 2, x);
}

TEST(QTResourceFile, WrittenFileReadsBack) {
  std::string error;
  auto file = QTResourceFile::Parse(SampleImage(), error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->Entries().size(), 4u);

  const auto* list = file->Find('STR#', 200);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->name, "Second");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->BytesOf(*list)), list->size), "bb");
  const auto* negative = file->Find('STR#', -5);
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->name, "");
  EXPECT_EQ(negative->size, 1u);
  const auto* table = file->Find('TrAn', 128);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size, 256u);
  EXPECT_EQ(table->attributes, 0x20);
  const auto* empty = file->Find('STR ', 7);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size, 0u);

  EXPECT_FALSE(file->Find('STR#', 201));
  EXPECT_FALSE(file->Find('PPob', 200));
  EXPECT_EQ(file->FindNamed('TrAn', "Table"), table);
  EXPECT_FALSE(file->FindNamed('STR#', "Table"));
}

TEST(QTResourceFile, WriterRefusesDuplicatesAndIsDeterministic) {
  QTResourceFileWriter a, b;
  EXPECT_TRUE(a.Add('STR#', 1, "", Bytes("x")));
  EXPECT_FALSE(a.Add('STR#', 1, "other", Bytes("y")));
  EXPECT_FALSE(a.Add('STR#', 2, std::string(256, 'n'), {}));
  EXPECT_TRUE(a.Add('STR ', 1, "", Bytes("z")));
  // The same resources added in another order give the same bytes.
  EXPECT_TRUE(b.Add('STR ', 1, "", Bytes("z")));
  EXPECT_TRUE(b.Add('STR#', 1, "", Bytes("x")));
  EXPECT_EQ(a.Build(), b.Build());

  std::string error;
  EXPECT_TRUE(QTResourceFile::Parse(QTResourceFileWriter().Build(), error)) << error;
}

TEST(QTResourceFile, EveryTruncationIsRefused) {
  const std::vector<UInt8> image = SampleImage();
  for (size_t length = 0; length < image.size(); ++length) {
    std::string error;
    auto file =
        QTResourceFile::Parse(std::vector<UInt8>(image.begin(), image.begin() + length), error);
    EXPECT_FALSE(file) << "a file cut to " << length << " of " << image.size()
                       << " bytes was accepted";
    EXPECT_FALSE(error.empty()) << length;
  }
}

TEST(QTResourceFile, DamagedFilesGiveClearErrors) {
  const std::vector<UInt8> good = SampleImage();
  const UInt32 mapAt = Get32(good, 4);
  const UInt32 typeList = mapAt + 28;
  const UInt32 firstRef = typeList + 2 + 3 * 8;  // three types
  struct Case {
    const char* what;
    std::function<void(std::vector<UInt8>&)> damage;
    const char* expected;
  };
  const Case cases[] = {
      {"data length past the end", [](auto& v) { Put32(v, 8, 0xFFFFFFF0); }, "data area"},
      {"data offset past the end", [](auto& v) { Put32(v, 0, 0x7FFFFFFF); }, "data area"},
      {"map offset past the end", [](auto& v) { Put32(v, 4, 0xFFFFFFFF); }, "resource map runs"},
      {"map too short", [](auto& v) { Put32(v, 12, 20); }, "too short"},
      {"type list offset outside the map", [=](auto& v) { Put16(v, mapAt + 24, 0xFFF0); },
       "type list"},
      {"name list offset outside the map", [=](auto& v) { Put16(v, mapAt + 26, 0xFFF0); },
       "name list"},
      {"too many types", [=](auto& v) { Put16(v, typeList, 0x0FFF); }, "type list runs"},
      {"too many resources of a type", [=](auto& v) { Put16(v, typeList + 2 + 4, 0x7FFF); },
       "reference list"},
      {"reference list outside the map", [=](auto& v) { Put16(v, typeList + 2 + 6, 0xFF00); },
       "reference list"},
      {"resource data outside the data area", [=](auto& v) { v[firstRef + 5] = 0xFF; },
       "outside the data area"},
      {"resource longer than the data area", [](auto& v) { Put32(v, 256, 0x00FFFFFF); },
       "more than the data area holds"},
      {"name outside the map", [=](auto& v) { Put16(v, firstRef + 2, 0xFF00); }, "name of"},
      {"duplicate id",
       [=](auto& v) {
         // References: 'STR ' 7, 'STR#' -5, 'STR#' 200; give the second 'STR#' the id -5.
         v[firstRef + 24] = v[firstRef + 12];
         v[firstRef + 25] = v[firstRef + 13];
       },
       "appears twice"},
  };
  for (const Case& c : cases) {
    std::vector<UInt8> image = good;
    c.damage(image);
    std::string error;
    EXPECT_FALSE(QTResourceFile::Parse(image, error)) << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos)
        << c.what << ": the error was \"" << error << "\"";
  }
}

}  // namespace
