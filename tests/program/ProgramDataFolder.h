// The data folder the program's tests start the program with: the build's default data folder
// and a solar-system database stand-in, which the start-up insists on and no build rule makes
// until the planets have their data.
#pragma once

#include <string>

std::string TestDataFolderWithSolarSystem();
// Adds the stand-in database to a data folder.
void AddSolarSystemStandIn(const std::string& dataFolder);
