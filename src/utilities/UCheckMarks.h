// The check-mark images of the selection browser.
#pragma once

class TUITexture;

// The image that string-list item 10174/4 names when the flag is set, else 10174/10; loaded by
// name on first use.
TUITexture* GetCheckMarkTexture(bool checked);
