/*
 * Storage for the program folder path, empty until start-up fills it.
 */
#include "framework/win32/AppFolder.h"

char gAppFolder[200] = "";
