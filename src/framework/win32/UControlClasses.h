// The class ids of the controls, their panes and the pane attachments in layout streams.
#pragma once

// The application runs this once at start-up.
void RegisterControlClasses();
