// The class ids of the controls, their panes and implementations, the tab group and the pane
// attachments in layout streams.
#pragma once

// With the adapted older records ('gbox', 'capt', 'popm', 'gpsh', 'grad', 'gchk'). The
// application runs this once at start-up.
void RegisterControlClasses();
