#include "graphics/TTavroOSHost.h"

namespace OSHost {

QDPoint MouseInPane(LPane*) { return QDPoint(0, 0); }

bool ButtonsSwapped() { return false; }

void QuitApplication() {}

}  // namespace OSHost
