// Whether start-up has got as far as making the options registry: commands wait for it.
#pragma once

bool OptionsRegistryExists();
void SetOptionsRegistryExists(bool exists);
