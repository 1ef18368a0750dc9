#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/quicktime/QTFiles.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using OrvaneTest::MakeTempDir;
using OrvaneTest::ReadFile;
using OrvaneTest::WriteFile;

namespace {

FSSpec SpecOf(const std::string& path) {
  FSSpec spec;
  EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, 0), noErr);
  return spec;
}

std::string Convert(const FSSpec& spec, SInt32 flags) {
  char buffer[1024];
  if (FSSpecToNativePathName(&spec, buffer, sizeof buffer, flags) != noErr) return "<error>";
  return buffer;
}

}  // namespace

TEST(QTFiles, DataForkReadWritePositionAndEnd) {
  const std::string dir = MakeTempDir();
  const FSSpec spec = SpecOf(dir + "/data");
  ASSERT_EQ(FSpCreate(&spec, 'xxxx', 'TEXT', 0), noErr);
  EXPECT_EQ(FSpCreate(&spec, 'xxxx', 'TEXT', 0), dupFNErr);

  SInt16 ref = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &ref), noErr);
  SInt32 count = 10;
  ASSERT_EQ(FSWrite(ref, &count, "0123456789"), noErr);
  EXPECT_EQ(count, 10);
  SInt32 value = -1;
  EXPECT_EQ(GetEOF(ref, &value), noErr);
  EXPECT_EQ(value, 10);

  // Positions: each mode, then past either end.
  const struct {
    SInt16 mode;
    SInt32 offset;
    OSErr err;
    SInt32 mark;
  } seeks[] = {
      {fsFromStart, 4, noErr, 4},  {fsFromMark, 3, noErr, 7},     {fsFromLEOF, -2, noErr, 8},
      {fsAtMark, 99, noErr, 8},    {fsFromStart, 11, eofErr, 10}, {fsFromStart, 5, noErr, 5},
      {fsFromMark, -6, posErr, 5}, {fsFromLEOF, 1, eofErr, 10},
  };
  for (const auto& s : seeks) {
    EXPECT_EQ(SetFPos(ref, s.mode, s.offset), s.err) << s.mode << " " << s.offset;
    EXPECT_EQ(GetFPos(ref, &value), noErr);
    EXPECT_EQ(value, s.mark) << s.mode << " " << s.offset;
  }

  char buffer[16] = {};
  ASSERT_EQ(SetFPos(ref, fsFromStart, 6), noErr);
  count = 10;
  EXPECT_EQ(FSRead(ref, &count, buffer), eofErr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::string(buffer, 4), "6789");

  EXPECT_EQ(SetEOF(ref, 3), noErr);
  EXPECT_EQ(GetFPos(ref, &value), noErr);
  EXPECT_EQ(value, 3);  // the mark follows a shortened end
  EXPECT_EQ(FSClose(ref), noErr);
  EXPECT_EQ(ReadFile(dir + "/data"), "012");

  EXPECT_EQ(FSClose(ref), rfNumErr);
  count = 1;
  EXPECT_EQ(FSRead(ref, &count, buffer), rfNumErr);
  EXPECT_EQ(count, 0);
}

TEST(QTFiles, OpenErrorsAndPermissions) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/ro", "abc");
  SInt16 ref = 0;
  const FSSpec missing = SpecOf(dir + "/missing");
  EXPECT_EQ(FSpOpenDF(&missing, fsRdPerm, &ref), fnfErr);
  const FSSpec folder = SpecOf(dir);
  EXPECT_EQ(FSpOpenDF(&folder, fsRdPerm, &ref), fnfErr);
  const FSSpec noFolder = SpecOf(dir + "/none/file");
  EXPECT_EQ(FSpCreate(&noFolder, 0, 0, 0), dirNFErr);

  const FSSpec spec = SpecOf(dir + "/ro");
  ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &ref), noErr);
  SInt32 count = 1;
  EXPECT_EQ(FSWrite(ref, &count, "x"), wrPermErr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(SetEOF(ref, 0), wrPermErr);
  EXPECT_EQ(FSClose(ref), noErr);
  EXPECT_EQ(ReadFile(dir + "/ro"), "abc");
}

TEST(QTFiles, ShortWriteReportsDiskFull) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/f", "");
  const FSSpec spec = SpecOf(dir + "/f");
  SInt16 ref = 0;
  ASSERT_EQ(FSpOpenDF(&spec, fsWrPerm, &ref), noErr);
  const std::string bytes(300, 'z');
  SInt32 count = 300;
  {
    OrvaneTest::ScopedFileSizeLimit full(100);
    EXPECT_EQ(FSWrite(ref, &count, bytes.data()), dskFulErr);
  }
  EXPECT_EQ(count, 100);
  FSClose(ref);
}

TEST(QTFiles, DeleteFilesAndFolders) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/full/x");
  fs::create_directories(dir + "/empty/");
  WriteFile(dir + "/file", "1");
  const FSSpec full = SpecOf(dir + "/full"), empty = SpecOf(dir + "/empty/"),
               file = SpecOf(dir + "/file");
  EXPECT_EQ(FSpDelete(&full), fBsyErr);
  EXPECT_EQ(FSpDelete(&empty), noErr);
  EXPECT_EQ(FSpDelete(&file), noErr);
  EXPECT_EQ(FSpDelete(&file), fnfErr);
  EXPECT_TRUE(fs::exists(dir + "/full/x"));
}

TEST(QTFiles, PathConversions) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/folder");
  FSSpec spec = SpecOf(dir + "/folder/name.txt");
  EXPECT_EQ(Convert(spec, kFullNativePath), dir + "/folder/name.txt");
  EXPECT_EQ(Convert(spec, kFileNameOnly), "name.txt");
  EXPECT_EQ(Convert(spec, kDirectoryPathOnly), dir + "/folder/");
  spec = SpecOf(dir + "/folder/");
  EXPECT_EQ(Convert(spec, kFileNameOnly), "folder");
  EXPECT_EQ(Convert(spec, kDirectoryPathOnly), dir + "/folder/");

  // Relative paths are taken from the current folder.
  char cwd[1024];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  spec = SpecOf("folder/x");
  EXPECT_EQ(Convert(spec, kFullNativePath), dir + "/folder/x");
  ASSERT_EQ(chdir(cwd), 0);

  EXPECT_EQ(NativePathNameToFSSpec((dir + "/missing").c_str(), &spec, kErrorIfFileNotFound),
            fnfErr);
  EXPECT_EQ(NativePathNameToFSSpec(("/" + std::string(300, 'a')).c_str(), &spec, 0), bdNamErr);
  char small[4];
  spec = SpecOf(dir + "/folder");
  EXPECT_EQ(FSSpecToNativePathName(&spec, small, sizeof small, 0), paramErr);

  CInfoPBRec info{};
  info.ioNamePtr = spec.name;
  EXPECT_EQ(PBGetCatInfoSync(&info), noErr);
  EXPECT_EQ(info.ioFlAttrib & ioDirMask, ioDirMask);
  EXPECT_NE(info.ioDrDirID, 0);
}
