// Field lists of the SDL records the game keeps in its states (see platform/field_list.h).
#pragma once

#include "platform/field_list.h"

#include <SDL.h>

#define SDL_POINT_FIELDS(X) X(SDL_Point, x, Live) X(SDL_Point, y, Live)
FIELD_LIST(SDL_Point, SDL_POINT_FIELDS)
#define SDL_RECT_FIELDS(X) X(SDL_Rect, x, Live) X(SDL_Rect, y, Live) X(SDL_Rect, w, Live) X(SDL_Rect, h, Live)
FIELD_LIST(SDL_Rect, SDL_RECT_FIELDS)
#define SDL_COLOR_FIELDS(X) \
    X(SDL_Color, r, Live) X(SDL_Color, g, Live) X(SDL_Color, b, Live) X(SDL_Color, a, Live)
FIELD_LIST(SDL_Color, SDL_COLOR_FIELDS)
