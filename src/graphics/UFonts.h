// The program's font families: the symbol, default and system names chosen at start-up, and
// lookups among the installed fonts.
#pragma once

#include "framework/core/LString.h"

extern LStr255 gSymbolFontName;
extern LStr255 gDefaultFontName;
extern LStr255 gSystemFontName;

// Chooses the default family: the first installed of Arial, Times New Roman, Verdana and MS Sans
// Serif, else the face the system gives for a 9-pixel Arial request.
void InitFonts();
// An installed font of the ANSI set whose full name is exactly the name.
bool FontExists(const LString& name);
// The number of ANSI families enumerated before the one of that name (compared in upper case;
// an empty name is "Terminal"); 0 when none matches.
void FindFontIndex(const LString& name, SInt16& index);
