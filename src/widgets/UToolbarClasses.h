// Registers the theme attachment, the read-outs and the toolbars with the class registry.
#pragma once

void RegisterToolbarClasses();
