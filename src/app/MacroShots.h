#pragma once

#include "app/PageShots.h"

namespace app {

class TForm1;

// The macro window in each of its uses as a user meets it at work: the manager with a macro of
// a dozen events, a recording under way, the insert panel, the choice of a macro for a key,
// a key combination and the two repeats; in English and in Simplified Chinese. The window
// works on sample macros in a folder of its own: the user's macros are never touched.
void ShootMacroWindows(TForm1& form, const SaveShot& save);

}  // namespace app
