// The map's image files encoded (BMP heights and terrain, PNG thumbnails) and written only when they change.
#include "image_files.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Little-endian, as BMP headers need. For v = 0x1234, out[at] gets 0x34 and out[at+1] gets 0x12.
// Bits above 16 are dropped.
void put16(Bytes& out, size_t at, uint32_t v)
{
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}

// Low half first, then high half, giving four little-endian bytes.
void put32(Bytes& out, size_t at, uint32_t v)
{
    put16(out, at, v & 0xFFFF);
    put16(out, at + 2, v >> 16);
}

}  // namespace

// Each row is padded up to a multiple of 4 bytes. For example, width 5 at 24 bits is 15 bytes,
// stored as 16. Pixel data starts after the 14-byte file header and the 40-byte info header, plus
// a 1024-byte palette at 8 bits. topRowFirst must hold width*height*bytesPerPixel unpadded bytes.
Bytes encodeBmp(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& topRowFirst)
{
    const int bytesPerPixel = bitsPerPixel / 8;
    const size_t rowBytes = (size_t(width) * bytesPerPixel + 3) / 4 * 4;
    const size_t palette = bitsPerPixel == 8 ? 256 * 4 : 0;
    const size_t offset = 14 + 40 + palette;
    Bytes out(offset + rowBytes * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, uint32_t(out.size()));
    put32(out, 10, uint32_t(offset));
    put32(out, 14, 40);
    put32(out, 18, uint32_t(width));
    put32(out, 22, uint32_t(height));  // positive: bottom row first
    put16(out, 26, 1);
    put16(out, 28, uint32_t(bitsPerPixel));
    put32(out, 30, 0);  // no compression
    // Size of the pixel data including row padding.
    put32(out, 34, uint32_t(rowBytes * height));
    put32(out, 38, 2835);  // 72 dots per inch
    put32(out, 42, 2835);
    put32(out, 46, bitsPerPixel == 8 ? 256 : 0);
    // Grey palette: entry i sets B, G and R to i and leaves the fourth byte 0, so an 8-bit pixel
    // value i shows as grey level i.
    for (size_t i = 0; i < palette / 4; ++i) {
        out[54 + i * 4] = out[55 + i * 4] = out[56 + i * 4] = uint8_t(i);
    }
    // Output row y is filled from source row height-1-y, which flips the top-first input into the
    // bottom-first layout. The padding bytes stay zero from the initial fill.
    for (int y = 0; y < height; ++y) {
        const uint8_t* source = topRowFirst.data() + size_t(height - 1 - y) * width * bytesPerPixel;
        std::copy(source, source + size_t(width) * bytesPerPixel, out.begin() + long(offset + y * rowBytes));
    }
    return out;
}

// Heights are rounded to the nearest metre, then clamped. In the 24-bit case, 1000 m gives G = 3
// and R = 232, since 3×256 + 232 = 1000. Negative heights become 0.
Bytes encodeHeightBmp(const Grid<float>& heights, int bitsPerPixel)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(heights.size() * (bitsPerPixel / 8));
    for (float h : heights.cells()) {
        const long metres = std::lround(h);
        if (bitsPerPixel == 8) {
            pixels.push_back(uint8_t(std::clamp(metres, 0L, 255L)));
        } else {
            const long value = std::clamp(metres, 0L, 32767L);
            pixels.push_back(0);                      // B
            pixels.push_back(uint8_t(value >> 8));    // G
            pixels.push_back(uint8_t(value & 0xFF));  // R
        }
    }
    return encodeBmp(heights.width(), heights.height(), bitsPerPixel, pixels);
}

// ground and density must have the same size; both are read by the same row-major index. Colours
// are pushed as B, G, R because BMP stores blue first.
Bytes encodeTerrainBmp(const Grid<Ground>& ground, const Grid<Density>& density)
{
    std::vector<uint8_t> pixels;
    pixels.reserve(ground.size() * 3);
    for (size_t i = 0; i < ground.size(); ++i) {
        const Rgb c = legendColour(ground.at(i), density.at(i));
        pixels.insert(pixels.end(), {c.b, c.g, c.r});
    }
    return encodeBmp(ground.width(), ground.height(), 24, pixels);
}

// The encoded file is collected in memory: the write callback appends each chunk libpng produces
// to out, and no flush callback is given. rgb must hold width*height*3 bytes, top row first, at 8
// bits per channel.
Bytes encodePng(int width, int height, const std::vector<uint8_t>& rgb)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    Bytes out;
    // libpng's default error handler jumps back here on failure. The structures are then freed and
    // the failure is turned into an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode a thumbnail");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* target = static_cast<Bytes*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + size_t(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The inner scope closes the read stream before any writing starts. When the bytes are identical,
// the file is not touched at all.
bool writeIfChanged(const std::string& path, const Bytes& bytes)
{
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            const Bytes existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (existing == bytes)
                return false;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The data is written to a ".part" file, and the closing brace closes that stream before the
    // rename. This way the target is replaced in one step rather than truncated and rewritten in
    // place. A failed write throws and leaves the ".part" file behind.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
    return true;
}
