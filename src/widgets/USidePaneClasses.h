// Registers the side pane's layout classes: 'tabS', 'MuSc', 'PaEl', 'dVid', 'sVid', 'rSiz'.
#pragma once

void RegisterSidePaneClasses();
