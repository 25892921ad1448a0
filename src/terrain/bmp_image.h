// A map image read from an uncompressed 8- or 24-bit BMP file, and its reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Largest width or height of a map image we accept, in pixels.
constexpr int BMP_MAX_SIDE = 8192;

// A map image read from an uncompressed BMP file of 8 bits per pixel (a colour index,
// with its colour table) or 24 bits per pixel (blue, green, red).
struct BmpImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint8_t> pixels;  // top row first, rows without padding, 1 or 3 bytes a pixel
    std::vector<Rgb> palette;          // 8-bit images: the colour of each index present

    int bytesPerPixel() const { return bitsPerPixel / 8; }
    // The pixel's bytes as stored: the index, or blue, green, red. Row 0 is the top row.
    const std::uint8_t* pixel(int column, int row) const
    {
        return pixels.data() + (static_cast<std::size_t>(row) * width + column) * bytesPerPixel();
    }
};

// Reads the file into image after checking its header: the "BM" signature, no
// compression, 8 or 24 bits per pixel, a size of 1..BMP_MAX_SIDE each way (bottom row
// first, as BMP files normally are) and pixel data inside the file. Rows are read with
// their padding to 4 bytes, so any width works. Returns an empty text when the image was
// read, else a message for the player saying why the file was refused. A file that cannot
// be read at all is also named on standard error, in one line, with the file read's reason
// ("The battle's map is not loaded: data/map/height/x.bmp cannot be read: Is a directory");
// an empty path names none and says nothing there (loadMapBitmaps tells the player of a
// terrain image the map list left out before it reads anything).
std::string readBmpImage(const std::string& path, BmpImage& image);
