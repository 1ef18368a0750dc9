// The start-up checks of the media layer: the installed version must be 7.0 or later, and a
// process-wide flag says whether movies can be used.
#pragma once

// The version from the feature query ((v >> 24) + ((v >> 20) & 15) / 10, plus 0.000001 so
// that 7.0 compares as 7.0); false when the query fails.
bool GetQuickTimeVersion(double& version);
// Below 7.0 (or when the query fails) an error box says which version is needed and which is
// installed, and the answer is false.
bool CheckQuickTimeVersion();
// Clears the usable flag and sets it when the version is good and the movie toolbox starts.
void InitQuickTimeCheck();
bool IsQuickTimeUsable();
