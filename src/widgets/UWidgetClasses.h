// Registers the custom controls' layout classes with the class registry.
#pragma once

void RegisterWidgetClasses();
