// The menu pictures, fonts and sounds.
#pragma once

// Frees everything the menus loaded.
void releaseMenuResources();
