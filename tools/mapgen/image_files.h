// The map's image files: BMP and PNG encoding, and writing only what changed.
#pragma once

#include "grid.h"
#include "ground.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// An uncompressed Windows bitmap, bottom row first, rows padded to whole 4-byte words.
// 8 bits per pixel: one byte per pixel and a grey palette. 24: B, G, R per pixel.
Bytes encodeBmp(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& topRowFirst);

// Heights in whole metres: 8 bits hold 0..255; 24 bits hold G x 256 + R (B is 0).
Bytes encodeHeightBmp(const Grid<float>& heights, int bitsPerPixel);

// The terrain legend colour of every cell, 24 bits.
Bytes encodeTerrainBmp(const Grid<Ground>& ground, const Grid<Density>& density);

// RGB pixels, top row first, as a PNG file.
Bytes encodePng(int width, int height, const std::vector<uint8_t>& rgb);

// Writes the file only when its bytes differ from what is there (so that an unchanged
// map keeps its date and nothing that depends on it is rebuilt); parent folders are made.
// Returns whether it wrote.
bool writeIfChanged(const std::string& path, const Bytes& bytes);
