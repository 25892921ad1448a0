// Display test fixtures: an off-screen window, a PNG of one colour with patches, and pixels compared within a tolerance.
#pragma once

#include "platform/display_window.h"
#include "platform/geometry.h"
#include "platform/graphic_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// An off-screen window of the given size (tests run headless).
std::unique_ptr<platform::DisplayWindow> offscreenWindow(int width, int height);

// Writes a PNG of the given size filled with one colour (alpha kept), with rectangles
// painted over it in opaque colours.
struct Patch {
    platform::Rect area;
    platform::Colorf colour;
};
void writePng(const std::string& path, platform::Size size, platform::Colorf fill,
              const std::vector<Patch>& patches = {});

// Pixel colours compared channel by channel within a tolerance (blending rounds).
::testing::AssertionResult pixelNear(const platform::Pixel& actual, int r, int g, int b, int tolerance = 2);
