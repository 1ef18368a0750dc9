// Where help pages come from: the online help site or the help installed beside the program,
// with the address templates and the page suffix (keys of string list 9600).
#pragma once

#include "framework/core/LString.h"

class TValueList;

extern bool gUseOnlineHelp;
extern LStr255 gOnlineHelpTemplate;
extern LStr255 gLocalHelpTemplate;
extern LStr255 gHelpTopicSuffix;

// Online help on, the templates and suffix of string lists 10031 and 9600.
void SetHelpSettingsDefaults();
// Each setting whose key is present; the others stay.
void ReadHelpSettings(const TValueList& list);
void WriteHelpSettings(TValueList& list);
