#pragma once

namespace platform {

// The X server repeats a held key as release and press pairs, which Qt cannot always tell from
// real strokes: a key held while recording would come out as dozens of presses. This asks the
// X server, for the program's own connection, for XKB "detectable" auto-repeat: a held key
// then sends presses only (marked as repeats, which the recorder drops) and one release at the
// end. Does nothing without an X11 connection (offscreen, Wayland). Once per run is enough; the
// server forgets it with the connection. User-interface thread only.
void AskForDetectableAutoRepeat();

}  // namespace platform
