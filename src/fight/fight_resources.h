// The fight's shared pictures, fonts and sounds, loaded once behind the loading screen.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

struct BitmapFont;

// Every entry is null until loaded or when its file failed; pictures and fonts by look (0 8-bit, 1 16-bit).
struct FightResources {
    SDL_Texture* redDot[2] = {};       // a full point on the status bar
    SDL_Texture* halfRedDot[2] = {};   // a half point
    SDL_Texture* inactiveDot[2] = {};  // a point not yet scored
    BitmapFont* font18[2] = {};        // speech bubble and fight screen
    BitmapFont* font16[2] = {};        // fight screen texts, by size
    BitmapFont* font12[2] = {};
    BitmapFont* font11[2] = {};
    BitmapFont* font8[2] = {};
    SDL_Texture* barFrame[2] = {};    // the status bar's frame
    SDL_Texture* menuButton[2] = {};  // the fight's menu button, in the current language

    Mix_Chunk* click = nullptr;      // the menu button
    Mix_Chunk* explosion = nullptr;  // a bomb goes off
    Mix_Chunk* bounce = nullptr;     // deflected ball, ball on a body, bomb bounce
    Mix_Chunk* sparkler = nullptr;   // the last two seconds of a fuse
    Mix_Chunk* kick = nullptr;       // a bomb kicked away
    Mix_Chunk* ballBounce[3] = {};   // a ball touching the floor
    Mix_Chunk* gong = nullptr;       // the start of every bout and bonus round

    SDL_Surface* ballPick[2] = {};   // pick image of a ball, for contact with bodies
    SDL_Texture* ball[2] = {};       // a bonus-round ball
    SDL_Surface* bombPick[2] = {};   // pick image of a bomb, for kicks
    SDL_Surface* blastPick[2] = {};  // pick image of the blast, for hits on bodies
    SDL_Texture* bomb[2] = {};       // cells of 58 x 50: the bomb, the bomb with a lit fuse
    SDL_Texture* fragments[2] = {};  // four cells of 58 x 50, one per spark frame
    SDL_Texture* blast[2] = {};      // six cells of 58 x 50, 3 columns by 2 rows
};

// The fight's resources, owned here and freed by releaseFightResources.
extern FightResources gFightResources;

// Puts the fight into its idle state and loads every resource (needs gRenderer and gSettings).
void loadFightResources();
// Replaces both menu-button textures with those of the current language (Text/Language).
void loadMenuButton();
// Frees everything that was loaded and sets every entry to null.
void releaseFightResources();
