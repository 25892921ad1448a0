// Map images read from BMP files: the header checked, then the colour table and the rows with their padding; a file that cannot be read named on standard error.
#include "terrain/bmp_image.h"

#include "platform/binary_io.h"
#include "platform/file_steps.h"
#include "platform/text.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t MIN_INFO_HEADER_SIZE = 40;
constexpr std::uint32_t BI_RGB = 0;

struct BmpHeader {
    char signature[2] = {};
    std::uint32_t fileSize = 0;
    std::uint32_t reserved = 0;
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;

    template <class A>
    void fields(A& a)
    {
        a.field(signature);
        a.field(fileSize);
        a.field(reserved);
        a.field(pixelOffset);
        a.field(infoSize);
        a.field(width);
        a.field(height);
        a.field(planes);
        a.field(bitsPerPixel);
        a.field(compression);
        a.field(imageSize);
        a.field(pixelsPerMetreX);
        a.field(pixelsPerMetreY);
        a.field(coloursUsed);
        a.field(coloursImportant);
    }
};

bool skipTo(platform::BinaryReader& reader, std::size_t position)
{
    if (position < reader.position() || position > reader.size())
        return false;
    std::vector<std::uint8_t> skipped(position - reader.position());
    return reader.readBytes(skipped.data(), skipped.size());
}

std::string headerProblem(const BmpHeader& header)
{
    if (header.signature[0] != 'B' || header.signature[1] != 'M')
        return "is not a BMP image";
    if (header.infoSize < MIN_INFO_HEADER_SIZE)
        return "has a BMP header of an unsupported kind";
    if (header.compression != BI_RGB)
        return "is compressed; only uncompressed BMP images can be read";
    if (header.bitsPerPixel != 8 && header.bitsPerPixel != 24)
        return platform::format("has %1 bits per pixel; only 8 and 24 can be read", header.bitsPerPixel);
    if (header.width <= 0 || header.height <= 0 || header.width > BMP_MAX_SIDE || header.height > BMP_MAX_SIDE)
        return platform::format("has an unsupported size of %1 x %2 pixels (1 to %3 each way, bottom row first)",
                                 header.width, header.height, BMP_MAX_SIDE);
    return "";
}

// The colour table of an 8-bit image: up to 256 entries of blue, green, red and a spare
// byte between the header and the pixel data. Entries that are not there are left out.
std::vector<Rgb> readPalette(platform::BinaryReader& reader, const BmpHeader& header)
{
    std::vector<Rgb> palette;
    if (!skipTo(reader, FILE_HEADER_SIZE + header.infoSize))
        return palette;
    const std::size_t declared = header.coloursUsed == 0 ? 256 : std::min<std::uint32_t>(header.coloursUsed, 256);
    const std::size_t room = header.pixelOffset > reader.position() ? (header.pixelOffset - reader.position()) / 4 : 0;
    for (std::size_t i = 0; i < std::min(declared, room); ++i) {
        std::uint8_t bgrx[4];
        if (!reader.readBytes(bgrx, 4))
            break;
        palette.push_back({bgrx[2], bgrx[1], bgrx[0]});
    }
    return palette;
}

}  // namespace

std::string readBmpImage(const std::string& path, BmpImage& image)
{
    const auto refused = [&](const std::string& problem) {
        return platform::format("The map image \"%1\" %2.", path, problem);
    };
    std::optional<platform::BinaryReader> reader = platform::BinaryReader::fromFile(path);
    if (!reader) {
        // The player's message keeps its words; why the file could not be read goes to
        // standard error. No path is no file to name there.
        if (!path.empty()) {
            std::fprintf(stderr, "The battle's map is not loaded: %s\n", platform::lastFileStepFailure().c_str());
            std::fflush(stderr);
        }
        return refused("cannot be opened");
    }

    BmpHeader header;
    header.fields(*reader);
    if (!reader->ok())
        return refused("is not a BMP image");
    if (std::string problem = headerProblem(header); !problem.empty())
        return refused(problem);

    const std::size_t rowBytes = static_cast<std::size_t>(header.width) * (header.bitsPerPixel / 8);
    const std::size_t paddedRowBytes = (rowBytes + 3) / 4 * 4;
    // The last row's padding may be missing in files cut to their pixels.
    const std::size_t pixelBytes = paddedRowBytes * (header.height - 1) + rowBytes;
    if (header.pixelOffset > reader->size() || pixelBytes > reader->size() - header.pixelOffset)
        return refused("is damaged: its pixel data lie outside the file");

    BmpImage result;
    result.width = header.width;
    result.height = header.height;
    result.bitsPerPixel = header.bitsPerPixel;
    if (header.bitsPerPixel == 8)
        result.palette = readPalette(*reader, header);
    if (!skipTo(*reader, header.pixelOffset))
        return refused("is damaged: its pixel data overlap its header");

    result.pixels.resize(rowBytes * header.height);
    std::uint8_t padding[3];
    for (int row = header.height - 1; row >= 0; --row) {
        reader->readBytes(result.pixels.data() + rowBytes * row, rowBytes);
        if (row > 0)
            reader->readBytes(padding, paddedRowBytes - rowBytes);
    }
    if (!reader->ok())
        return refused("is damaged: its pixel data are cut short");
    image = std::move(result);
    return "";
}
