// A PNG file decoded for checking what the game wrote.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A PNG file decoded with libpng, for checking what the game wrote: its header, its
// optional chunks and its pixels as 8-bit RGBA (opaque for files without alpha).
struct DecodedPng {
    bool ok = false;
    int width = 0;
    int height = 0;
    int colourType = -1;  // libpng's PNG_COLOR_TYPE_*
    int bitDepth = 0;
    bool interlaced = false;
    double gamma = 0.0;   // 0 without a gamma chunk
    bool hasTime = false;
    int timeYear = 0;
    bool hasBackground = false;
    int backgroundRed = 0;
    int backgroundGreen = 0;
    int backgroundBlue = 0;
    std::map<std::string, std::string> texts;
    std::vector<std::uint8_t> rgba;  // width x height x 4, rows from the top

    struct Rgba {
        int r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };
    Rgba at(int x, int y) const;
};

DecodedPng readPng(const std::string& path);
