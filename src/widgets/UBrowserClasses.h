// Registers the data browser's layout class ('Tdbr') with the class registry.
#pragma once

void RegisterBrowserClasses();
