// Writes the installation's edition file: make_edition_file <resource file> <file> <letter>
// <level>. The letter is one of the editions' letters and the level 0, 1 or 2; the resource file
// gives the program's file names.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "application/UEditionFile.h"
#include "framework/core/LFile.h"
#include "platform/quicktime/QTResources.h"

int main(int argc, char** argv) {
  if (argc != 5 || std::strlen(argv[3]) != 1) {
    std::fprintf(stderr, "usage: make_edition_file <resource file> <file> <letter> <level>\n");
    return 2;
  }
  if (OpenResFileAtPath(argv[1]) == -1) {
    std::fprintf(stderr, "make_edition_file: cannot open %s\n", argv[1]);
    return 1;
  }
  ++argv;
  static const std::string kLetters = "adgiklmopsty";
  const char letter = argv[2][0];
  char* end = nullptr;
  const long level = std::strtol(argv[3], &end, 10);
  if (kLetters.find(letter) == std::string::npos || *end || level < 0 || level > kMaxEditionLevel) {
    std::fprintf(stderr, "make_edition_file: no edition '%s' at level '%s'\n", argv[2], argv[3]);
    return 2;
  }
  std::remove(argv[1]);  // a fresh file, not blocks added to an old one
  if (!WriteEditionFile(LFile(std::string(argv[1])), letter, SInt32(level))) {
    std::fprintf(stderr, "make_edition_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
