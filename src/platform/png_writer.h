// A PNG file written row by row: the writer's settings, result codes, text chunks and operations.
#pragma once

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace platform {

// Results of the writer's operations.
enum PngWriterResult : int {
    PNG_WRITER_OK = 0,
    PNG_WRITER_FAILED = 2,       // libpng reported an error (a failed write among them)
    PNG_WRITER_NO_MEMORY = 4,    // libpng's write or info structure could not be made
    PNG_WRITER_BAD_DEPTH = 11,   // pixelDepth is neither 24 nor 32
};

// Bits of PngImageWriter::textMask: which of PngImageWriter::texts go into the file.
enum PngTextBit : int {
    PNG_TEXT_TITLE = 1,
    PNG_TEXT_AUTHOR = 2,
    PNG_TEXT_DESCRIPTION = 4,
    PNG_TEXT_COPYRIGHT = 8,
    PNG_TEXT_EMAIL = 16,
    PNG_TEXT_URL = 32,
};
constexpr int PNG_TEXT_COUNT = 6;

// A PNG file written row by row, so a large picture never has to be held whole. The
// caller fills the settings and opens the file, then calls initPngWriter, writes
// rowBuffer once per row (pngPassCount(...) times over for an interlaced image) with
// writePngRow and ends with finishPngWriter; closing the file is the caller's.
//
// A failing operation returns its code and has already destroyed libpng's structures
// (png and info are null again), so the caller only closes the file.
struct PngImageWriter {
    double gamma = 0.0;          // written as a gamma chunk when above 0
    int width = 0;               // pixels
    int height = 0;
    std::time_t modTime = 0;     // written as a time chunk when haveTime is set
    std::FILE* file = nullptr;   // opened for binary writing by the caller
    void* png = nullptr;         // libpng's write structure (set by initPngWriter)
    void* info = nullptr;        // libpng's info structure
    std::vector<std::uint8_t> rowBuffer;  // one row: width x 3 (RGB) or x 4 (RGBA) bytes
    // "Title", "Author", "Description", "Copyright", "E-mail", "URL", in textMask bit order.
    std::array<std::string, PNG_TEXT_COUNT> texts{};
    int pixelDepth = 24;         // 24 RGB or 32 RGBA
    int bitDepth = 8;            // bits per sample
    int interlaced = 0;          // non-zero: Adam7 interlacing
    int haveBackground = 0;      // non-zero: a background chunk of the three colours below
    int haveTime = 0;
    int textMask = 0;            // PngTextBit
    std::jmp_buf jumpBuffer{};   // where libpng's error callback returns to
    std::uint8_t backgroundRed = 0;
    std::uint8_t backgroundGreen = 0;
    std::uint8_t backgroundBlue = 0;
};

// Creates libpng's structures for the writer's file and writes the header chunks.
int initPngWriter(PngImageWriter& writer);
// Writes rowBuffer as the next row.
int writePngRow(PngImageWriter& writer);
// Writes the end of the image and destroys libpng's structures.
int finishPngWriter(PngImageWriter& writer);
// Destroys libpng's structures, if any (a writer given up half way).
void destroyPngWriter(PngImageWriter& writer);
// How many times the rows have to be written: 7 for an interlaced image, else 1.
int pngPassCount(const PngImageWriter& writer);

}  // namespace platform
