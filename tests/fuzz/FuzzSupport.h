// What the fuzz targets share: a private home for the process, the window layer on the
// toolkit's off-screen platform, and seed files written by the project's own writers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class TSituation;
class TValueList;

namespace OrvaneFuzz {

// Once per process: a private HOME, XDG folders and TMPDIR, and alerts answered OK unseen.
void InitProcess();

// Once per process, after InitProcess: the program's resource file open (string lists, tag
// words and translation tables come from it).
void InitResources();

// Once per process, after InitResources: the window layer on the off-screen platform, the
// program's resource file open and the framework's window, dialog, pane and control classes
// registered.
void InitWindowLayer();

// An edition for the process when none is set: the value-list writer puts the edition's
// header in front of every list.
void UseFuzzEdition();

// Once per process, after InitProcess: resources, the file finder, an edition and the home
// location, which situations and documents read and write against.
void InitSituations();

// Once per process, after InitResources: a data folder of the process's own (HomeDir()/data)
// and the user's folder set up, as start-up settles them; aborts when that fails.
void InitPrivateDataFolder();

// A situation of no document with its time stopped, so what it writes is repeatable.
std::unique_ptr<TSituation> MakeStoppedSituation();

// A value list as the text its writer makes (under the edition's header, no extra line).
std::string ValueListText(TValueList& list);

// The private folder that stands for HOME.
const std::string& HomeDir();

// The build's default data folder (the program's resource file is there).
std::string DataDir();

// Writes the input bytes to a file, replacing it; false when the file cannot be written.
bool WriteInputFile(const std::string& path, const void* data, size_t size);

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Once per process: the target proves that it reaches its reader. `read` runs the reader on a
// known-good input and answers whether the reader accepted it; a refusal or an exception ends
// the process with a message naming the target, so a set-up that cannot build what the reader
// needs fails loudly instead of passing every input unread.
void RequireReaderReached(const char* target, const std::function<bool()>& read);

// Every key's text as the list answers it (a key held twice answers its first value).
std::map<std::string, std::string> ListPairs(const TValueList& list);
// The keys the value-list writer puts in every file's header (the writer, its version, the
// character set): each write renews them, so they are not what a file kept.
const std::map<std::string, std::string>& HeaderKeys();

// Writes one seed file into the corpus folder.
void WriteSeed(const std::string& dir, const std::string& name, const void* bytes, size_t size);
void WriteSeed(const std::string& dir, const std::string& name, const std::string& bytes);

}  // namespace OrvaneFuzz

// Each target defines these two. The replay driver calls FuzzWriteSeeds for --write-seeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
void FuzzWriteSeeds(const std::string& dir);
