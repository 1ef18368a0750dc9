#include "utilities/UGreekLetters.h"

SGreekLetterEntry::SGreekLetterEntry(const unsigned char* name, unsigned char code) : code(code) {
  this->name = name;
}

namespace {

// Each entry from the abbreviation's counted text, through a temporary string.
SGreekLetterEntry MakeEntry(const char* name, char code) {
  const LStr255 text(name);
  return SGreekLetterEntry(text.CharAt(0), static_cast<unsigned char>(code));
}

}  // namespace

// No name begins another, so a look-up by prefix does not depend on the order. The codes are
// the Symbol font's Latin layout (eta 'h', theta 'q', phi 'j', psi 'y', omega 'w').
const SGreekLetterEntry gGreekLetterTable[kGreekLetterCount] = {
    MakeEntry("alf", 'a'), MakeEntry("bet", 'b'), MakeEntry("gam", 'g'), MakeEntry("dlt", 'd'),
    MakeEntry("eps", 'e'), MakeEntry("zet", 'z'), MakeEntry("eta", 'h'), MakeEntry("tht", 'q'),
    MakeEntry("iot", 'i'), MakeEntry("kap", 'k'), MakeEntry("lam", 'l'), MakeEntry("mu", 'm'),
    MakeEntry("nu", 'n'),  MakeEntry("xi", 'x'),  MakeEntry("omi", 'o'), MakeEntry("pi", 'p'),
    MakeEntry("rho", 'r'), MakeEntry("sig", 's'), MakeEntry("tau", 't'), MakeEntry("ups", 'u'),
    MakeEntry("phi", 'j'), MakeEntry("chi", 'c'), MakeEntry("psi", 'y'), MakeEntry("omg", 'w'),
};
