// The root window with native controls and the test pane classes, for the scroller tests.
#include "framework/win32/controls/ControlsFixture.cpp"
#include "framework/win32/panes/TestPanes.cpp"
