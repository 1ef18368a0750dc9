// The application's registry of layer handlers, for code that finds a handler by id.
#pragma once

class TLHList;

// The registry the application made, or null before it has one.
TLHList* GetApplicationLHList();
// Recorded by whoever owns the registry (null when it goes).
void SetApplicationLHList(TLHList* list);
