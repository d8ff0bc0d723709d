// The interface generator's parts beside the menu screens.
#pragma once

#include "context.h"

namespace datagen {

// Confirm button, arrows, dots, flags, point markers and the fight's status bar.
void generateWidgets(const GenContext& ctx);
// Publisher splash, loading background, progress bar and window icon.
void generateSplash(const GenContext& ctx);
// The desktop's icons at 16 to 256 pixels (run folder, icons/senvaro-SIZE.png; not archived).
void generateDesktopIcons(const GenContext& ctx);
// Balls, bombs, blasts, fragments and their pick images.
void generateMinigame(const GenContext& ctx);
// The online screens' page (both languages) and the connection panel's board.
void generateOnlinePictures(const GenContext& ctx);
// The RECORDINGS button of the main menu and the browser's page (both languages).
void generateRecordingsPictures(const GenContext& ctx);

}  // namespace datagen
