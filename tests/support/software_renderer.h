// Test fixture: a software renderer on a 640 x 400 surface installed as gRenderer.
//
// Drawing code under test draws through gRenderer; pixel() reads the surface back.
// The fixture restores gRenderer to null and frees both objects when the test ends.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

class SoftwareRendererTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The surface drawn on (ARGB8888).
    SDL_Surface* surface() const { return surface_; }
    // The colour of one pixel of the surface as r, g, b, a.
    SDL_Color pixel(int x, int y) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};
