// The program's folder: the executable's full path cut after its last separator (with the
// separator). Filled by the entry point at start-up; empty until then.
#pragma once

extern char gAppFolder[200];
