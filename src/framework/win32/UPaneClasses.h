// The class ids of the framework's own panes in layout streams.
#pragma once

// 'pane' a plain pane, 'view' a view, 'sclv' a scroller view, 'offv' an offscreen view, 'mpvw'
// a multi-panel view; the application runs this once at start-up.
void RegisterPaneClasses();
