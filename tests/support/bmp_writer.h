// Small BMP images written in memory for tests and benchmarks.
#pragma once

// Writes small uncompressed BMP images in memory for tests and benchmarks: the 54-byte
// header, an optional colour table, and the rows bottom first, each padded to 4 bytes.

#include "terrain/bmp_image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bmp_writer {

// Offsets of the header fields tests tamper with.
constexpr std::size_t PIXEL_OFFSET_FIELD = 10;
constexpr std::size_t WIDTH_FIELD = 18;
constexpr std::size_t HEIGHT_FIELD = 22;
constexpr std::size_t BITS_PER_PIXEL_FIELD = 28;
constexpr std::size_t COMPRESSION_FIELD = 30;

inline void putLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string header(int width, int height, int bitsPerPixel, std::size_t paletteEntries)
{
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitsPerPixel / 8 + 3) / 4 * 4;
    const std::size_t pixelOffset = 54 + paletteEntries * 4;
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittleEndian(bytes, 2, static_cast<std::uint32_t>(pixelOffset + rowBytes * height), 4);
    putLittleEndian(bytes, PIXEL_OFFSET_FIELD, static_cast<std::uint32_t>(pixelOffset), 4);
    putLittleEndian(bytes, 14, 40, 4);
    putLittleEndian(bytes, WIDTH_FIELD, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(bytes, HEIGHT_FIELD, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(bytes, 26, 1, 2);
    putLittleEndian(bytes, BITS_PER_PIXEL_FIELD, static_cast<std::uint32_t>(bitsPerPixel), 2);
    putLittleEndian(bytes, 46, static_cast<std::uint32_t>(paletteEntries), 4);
    return bytes;
}

inline void padRow(std::string& bytes, std::size_t rowStart)
{
    while ((bytes.size() - rowStart) % 4 != 0)
        bytes.push_back('\0');
}

// 24 bits per pixel; colourAt(column, row) with row 0 at the top.
inline std::string bmp24(int width, int height, const std::function<Rgb(int, int)>& colourAt)
{
    std::string bytes = header(width, height, 24, 0);
    for (int row = height - 1; row >= 0; --row) {
        const std::size_t rowStart = bytes.size();
        for (int column = 0; column < width; ++column) {
            const Rgb colour = colourAt(column, row);
            bytes.push_back(static_cast<char>(colour.blue));
            bytes.push_back(static_cast<char>(colour.green));
            bytes.push_back(static_cast<char>(colour.red));
        }
        padRow(bytes, rowStart);
    }
    return bytes;
}

// 8 bits per pixel; indexAt(column, row) with row 0 at the top. Without a palette the
// colour table is a grey ramp of 256 entries.
inline std::string bmp8(int width, int height, const std::function<std::uint8_t(int, int)>& indexAt,
                        std::vector<Rgb> palette = {})
{
    if (palette.empty()) {
        for (int i = 0; i < 256; ++i)
            palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
    }
    std::string bytes = header(width, height, 8, palette.size());
    for (const Rgb& colour : palette) {
        bytes.push_back(static_cast<char>(colour.blue));
        bytes.push_back(static_cast<char>(colour.green));
        bytes.push_back(static_cast<char>(colour.red));
        bytes.push_back('\0');
    }
    for (int row = height - 1; row >= 0; --row) {
        const std::size_t rowStart = bytes.size();
        for (int column = 0; column < width; ++column)
            bytes.push_back(static_cast<char>(indexAt(column, row)));
        padRow(bytes, rowStart);
    }
    return bytes;
}

// The 24-bit colour that encodes a height: green x 256 + red metres.
inline Rgb heightColour(int metres)
{
    return {static_cast<std::uint8_t>(metres % 256), static_cast<std::uint8_t>(metres / 256), 0};
}

}  // namespace bmp_writer
