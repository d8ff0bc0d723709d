// The two graphics looks: 0 the 8-bit pictures, 1 the 16-bit ones.
#pragma once

constexpr int LOOK_COUNT = 2;

// Any look other than 0 is the 16-bit look, so an edited setting cannot index past a pair.
[[nodiscard]] constexpr int normalLook(int look) { return look == 0 ? 0 : 1; }

// The folder that holds a look's pictures.
[[nodiscard]] constexpr const char* lookFolder(int look) { return normalLook(look) == 0 ? "8bit" : "16bit"; }
