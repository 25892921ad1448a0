// PNG files decoded with libpng for the tests: header, optional chunks and RGBA pixels.
#include "support/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace {

// Deleter for the unique_ptr in readPng. unique_ptr never calls it on a null pointer, so a failed
// fopen needs no check here.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Called before and after the image data, since optional chunks may stand on either side of it. A
// chunk seen in the second call overwrites the first, and a text key repeated later replaces the
// earlier value.
void readChunks(png_structp png, png_infop info, DecodedPng& out)
{
    double gamma = 0.0;
    if (png_get_gAMA(png, info, &gamma))
        out.gamma = gamma;
    png_timep time = nullptr;
    if (png_get_tIME(png, info, &time)) {
        out.hasTime = true;
        out.timeYear = time->year;
    }
    png_color_16p background = nullptr;
    if (png_get_bKGD(png, info, &background)) {
        out.hasBackground = true;
        out.backgroundRed = background->red;
        out.backgroundGreen = background->green;
        out.backgroundBlue = background->blue;
    }
    png_textp texts = nullptr;
    int count = 0;
    png_get_text(png, info, &texts, &count);
    for (int k = 0; k < count; ++k)
        out.texts[texts[k].key] = texts[k].text;
}

// Everything that a jump back from libpng could skip lives in the caller.
bool decode(std::FILE* file, DecodedPng& out, std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a read error from any later call. The structs are freed and false
    // returned, while out and rows belong to the caller and are freed there.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.colourType = png_get_color_type(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    readChunks(png, info, out);
    // Together these turn any colour type and depth into 8-bit RGBA: palettes and low depths are
    // expanded, 16-bit samples cut, grey copied to RGB and an opaque alpha added last. Interlaced
    // images come out as whole rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Converted to size_t before multiplying, so the product is not formed in int.
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    rows.resize(static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        rows[static_cast<std::size_t>(y)] = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, info);
    readChunks(png, info, out);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

// x and y must lie inside the image. Pixel (2, 1) of an 8-wide picture starts at byte (1 * 8 + 2)
// * 4 = 40.
DecodedPng::Rgba DecodedPng::at(int x, int y) const
{
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// A file that cannot be opened returns with ok false and every field at its default.
DecodedPng readPng(const std::string& path)
{
    DecodedPng out;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return out;
    std::vector<png_bytep> rows;
    out.ok = decode(file.get(), out, rows);
    return out;
}
