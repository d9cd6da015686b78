// The game's buttons as the page's own controls: over each button the game
// draws, a <button> in "#controls" carrying its label in the game's language,
// which the Tab key and a screen reader reach. Pressing one presses the drawn
// button; giving it the focus makes it the keyboard's choice (a list scrolls
// to it). Pointer events pass through them to the canvas, so a finger or the
// mouse plays as before.
#pragma once

#include "engine/Platform.h"

namespace rookery::web {

// Puts `buttons` (framebuffer pixels) on the page, `pixelRatio` framebuffer
// pixels to a CSS pixel; the page's language follows theirs.
void MirrorButtons(const eng::ScreenButtons& buttons, float pixelRatio);

}  // namespace rookery::web
