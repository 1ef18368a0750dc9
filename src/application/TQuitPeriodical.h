// What the windows tell the quit periodical: the window activated last, and windows that go.
#pragma once

class LWindow;

void NoteActivatedWindow(LWindow* window);
// Forgets the window when it was the one activated last.
void ForgetActivatedWindow(LWindow* window);
LWindow* GetLastActivatedWindow();
