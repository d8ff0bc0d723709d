// Playing one fighter sound effect.
#include "fighters/fighter_sounds.h"

#include "media/audio.h"

void playFighterSound(Mix_Chunk* chunk) {
    if (chunk) playSound(chunk, 0);
}
