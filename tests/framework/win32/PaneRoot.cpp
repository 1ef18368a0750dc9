// The root window of the pane tests, for the tests here that need panes.
#include "framework/win32/panes/PaneFixture.cpp"
