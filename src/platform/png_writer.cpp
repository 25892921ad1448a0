// The PNG writer over libpng: header and text chunks, rows, the image's end, and the jump back from a libpng error.
#include "platform/png_writer.h"

#include <png.h>

#include <cstdlib>

// libpng reports errors through a callback that must not return; it jumps back to the
// writer's jump buffer, set by each operation before it calls libpng. Only plain values
// live in the frames between, so the jump skips no destructor.

namespace platform {

namespace {

constexpr std::array<const char*, PNG_TEXT_COUNT> kTextKeys{"Title", "Author", "Description", "Copyright", "E-mail",
                                                            "URL"};

[[noreturn]] void onPngError(png_structp png, png_const_charp message)
{
    std::fprintf(stderr, "PNG error: %s\n", message);
    std::fflush(stderr);
    auto* writer = static_cast<PngImageWriter*>(png_get_error_ptr(png));
    if (writer == nullptr)
        std::exit(99);  // no writer to return to: cannot happen, every structure has one
    std::longjmp(writer->jumpBuffer, 1);
}

void onPngWarning(png_structp, png_const_charp message)
{
    std::fprintf(stderr, "PNG warning: %s\n", message);
}

png_structp pngOf(const PngImageWriter& writer) { return static_cast<png_structp>(writer.png); }
png_infop infoOf(const PngImageWriter& writer) { return static_cast<png_infop>(writer.info); }

std::size_t rowBytes(const PngImageWriter& writer)
{
    const std::size_t channels = writer.pixelDepth == 32 ? 4 : 3;
    return static_cast<std::size_t>(writer.width) * channels * static_cast<std::size_t>(writer.bitDepth) / 8;
}

void writeOptionalChunks(const PngImageWriter& writer, png_structp png, png_infop info)
{
    if (writer.gamma > 0.0)
        png_set_gAMA(png, info, writer.gamma);
    if (writer.haveBackground) {
        png_color_16 background{};
        background.red = writer.backgroundRed;
        background.green = writer.backgroundGreen;
        background.blue = writer.backgroundBlue;
        png_set_bKGD(png, info, &background);
    }
    if (writer.haveTime) {
        png_time time{};
        png_convert_from_time_t(&time, writer.modTime);
        png_set_tIME(png, info, &time);
    }
    std::array<png_text, PNG_TEXT_COUNT> texts{};
    int count = 0;
    for (int k = 0; k < PNG_TEXT_COUNT; ++k) {
        if ((writer.textMask & (1 << k)) == 0)
            continue;
        png_text& text = texts[static_cast<std::size_t>(count++)];
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = const_cast<char*>(kTextKeys[static_cast<std::size_t>(k)]);
        text.text = const_cast<char*>(writer.texts[static_cast<std::size_t>(k)].c_str());
    }
    if (count > 0)
        png_set_text(png, info, texts.data(), count);
}

void writeHeader(const PngImageWriter& writer, png_structp png, png_infop info)
{
    png_init_io(png, writer.file);
    png_set_compression_level(png, 9);
    const int colourType = writer.pixelDepth == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(writer.width), static_cast<png_uint_32>(writer.height),
                 writer.bitDepth, colourType, writer.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    writeOptionalChunks(writer, png, info);
    png_write_info(png, info);
    png_set_packing(png);
    if (writer.interlaced)
        png_set_interlace_handling(png);
}

}  // namespace

int initPngWriter(PngImageWriter& writer)
{
    if (writer.pixelDepth != 24 && writer.pixelDepth != 32)
        return PNG_WRITER_BAD_DEPTH;
    if (writer.file == nullptr)
        return PNG_WRITER_FAILED;
    // Set before the structures exist: libpng may report an error while making them.
    if (setjmp(writer.jumpBuffer)) {
        destroyPngWriter(writer);
        return PNG_WRITER_FAILED;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &writer, onPngError, onPngWarning);
    if (png == nullptr)
        return PNG_WRITER_NO_MEMORY;
    writer.png = png;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        destroyPngWriter(writer);
        return PNG_WRITER_NO_MEMORY;
    }
    writer.info = info;
    writeHeader(writer, png, info);
    return PNG_WRITER_OK;
}

int writePngRow(PngImageWriter& writer)
{
    // A short row buffer would be read past its end.
    if (writer.png == nullptr || writer.rowBuffer.size() < rowBytes(writer)) {
        destroyPngWriter(writer);
        return PNG_WRITER_FAILED;
    }
    if (setjmp(writer.jumpBuffer)) {
        destroyPngWriter(writer);
        return PNG_WRITER_FAILED;
    }
    png_write_row(pngOf(writer), writer.rowBuffer.data());
    return PNG_WRITER_OK;
}

int finishPngWriter(PngImageWriter& writer)
{
    if (writer.png == nullptr)
        return PNG_WRITER_FAILED;
    if (setjmp(writer.jumpBuffer)) {
        destroyPngWriter(writer);
        return PNG_WRITER_FAILED;
    }
    png_write_end(pngOf(writer), nullptr);
    destroyPngWriter(writer);
    return PNG_WRITER_OK;
}

void destroyPngWriter(PngImageWriter& writer)
{
    png_structp png = pngOf(writer);
    png_infop info = infoOf(writer);
    if (png != nullptr)
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    writer.png = nullptr;
    writer.info = nullptr;
}

int pngPassCount(const PngImageWriter& writer) { return writer.interlaced ? 7 : 1; }

}  // namespace platform
