// TrueType text through SDL2_ttf: the font files read whole, the faces behind the game's font families, glyph pages and drawing.
#include "platform/font.h"

#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/file_stream.h"
#include "platform/graphic_context.h"
#include "platform/render_target.h"
#include "platform/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

namespace detail {

namespace {

constexpr int kPageSize = 512;

// The next character of a UTF-8 text; a byte that starts no valid sequence is taken as
// Latin-1.
char32_t nextCharacter(std::string_view text, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    int length = 0;
    char32_t code = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07;
    }
    if (length == 0 || i + std::size_t(length) > text.size()) {
        ++i;
        return first;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + std::size_t(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return first;
        }
        code = (code << 6) | (next & 0x3F);
    }
    i += std::size_t(length);
    return code;
}

std::string fontFile(const std::string& family)
{
    // The game's layouts fit a narrow face: its condensed cut has those widths.
    if (family == "Taloma")
        return kDejaVuSansCondensedFile;
    for (const char* alias : {"DejaVu Sans", "sans-serif"}) {
        if (family == alias)
            return kDejaVuSansFile;
    }
    if (family.size() > 4 && family.ends_with(".ttf"))
        return family;
    throw Exception(format("Unknown font family: %1", family));
}

using FontBytes = std::vector<std::uint8_t>;

// The whole font file, read by the platform's regular-file read (a folder, a device or a
// pipe in its place is no font, as a missing file is) and shared by every face made of it
// while one lives; null when it cannot be had.
std::shared_ptr<const FontBytes> fontFileBytes(const std::string& file)
{
    static std::unordered_map<std::string, std::weak_ptr<const FontBytes>> shared;
    std::weak_ptr<const FontBytes>& slot = shared[file];
    if (std::shared_ptr<const FontBytes> bytes = slot.lock())
        return bytes;
    std::optional<FontBytes> read = readWholeFile(file);
    if (!read)
        return nullptr;
    auto bytes = std::make_shared<const FontBytes>(std::move(*read));
    slot = bytes;
    return bytes;
}

struct Glyph {
    int page = -1;  // -1: nothing to draw (a blank)
    SDL_Rect source{};
    int left = 0;  // from the pen position to the left of the picture
    int advance = 0;
};

}  // namespace

struct FontFace {
    std::shared_ptr<const FontBytes> file;  // SDL_ttf reads the font from it for as long as it is open
    TTF_Font* font = nullptr;
    std::shared_ptr<RenderTarget> target;
    int ascent = 0;
    int lineHeight = 0;

    std::unordered_map<char32_t, Glyph> glyphs;
    std::vector<std::shared_ptr<Texture>> pages;
    int cursorX = 0;  // where the next glyph goes on the last page
    int cursorY = 0;
    int rowHeight = 0;

    std::vector<SDL_Vertex> vertices;  // kept between draws so drawing does not allocate
    std::vector<int> indices;

    ~FontFace()
    {
        if (font != nullptr)
            TTF_CloseFont(font);
    }

    const Glyph& glyph(char32_t code);
    bool placeOnPage(int width, int height, SDL_Rect& place);
    void flush(int page);
};

bool FontFace::placeOnPage(int width, int height, SDL_Rect& place)
{
    if (width > kPageSize || height > kPageSize)
        return false;
    if (cursorX + width > kPageSize) {
        cursorX = 0;
        cursorY += rowHeight;
        rowHeight = 0;
    }
    if (pages.empty() || cursorY + height > kPageSize) {
        pages.push_back(target->createTexture(kPageSize, kPageSize));
        cursorX = 0;
        cursorY = 0;
        rowHeight = 0;
    }
    place = {cursorX, cursorY, width, height};
    cursorX += width + 1;
    rowHeight = std::max(rowHeight, height + 1);
    return true;
}

const Glyph& FontFace::glyph(char32_t code)
{
    const auto found = glyphs.find(code);
    if (found != glyphs.end())
        return found->second;
    const char32_t shown = TTF_GlyphIsProvided32(font, Uint32(code)) ? code : U'?';
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    TTF_GlyphMetrics32(font, Uint32(shown), &minX, &maxX, &minY, &maxY, &glyph.advance);
    // A glyph's picture starts at the pen, or left of it for a negative bearing; its top
    // is the top of the line.
    glyph.left = std::min(0, minX);
    if (SDL_Surface* picture = TTF_RenderGlyph32_Blended(font, Uint32(shown), SDL_Color{255, 255, 255, 255})) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(picture);
        SDL_Rect place;
        if (argb != nullptr && argb->w > 0 && argb->h > 0 && placeOnPage(argb->w, argb->h, place)) {
            if (pages.back()->sdl != nullptr)
                SDL_UpdateTexture(pages.back()->sdl, &place, argb->pixels, argb->pitch);
            glyph.page = int(pages.size()) - 1;
            glyph.source = place;
        }
        if (argb != nullptr)
            SDL_FreeSurface(argb);
    }
    return glyphs.emplace(code, glyph).first->second;
}

void FontFace::flush(int page)
{
    if (page >= 0 && !indices.empty())
        target->drawTriangles(pages[std::size_t(page)].get(), vertices.data(), int(vertices.size()), indices.data(),
                              int(indices.size()));
    vertices.clear();
    indices.clear();
}

}  // namespace detail

Font::Font(GraphicContext& gc, const std::string& family, int height)
{
    if (gc.isNull())
        throw Exception(format("Font %1: no graphic context", family));
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw Exception(format("Cannot start the font library: %1", TTF_GetError()));
    const std::string file = detail::fontFile(family);
    const int wanted = std::max(1, height);
    auto face = std::make_shared<detail::FontFace>();
    face->file = detail::fontFileBytes(file);
    // A file that cannot be had is told with the read's reason; SDL_ttf's words are only
    // for bytes it refuses.
    if (!face->file)
        throw Exception(format("Cannot open the font %1 (%2): %3", family, file, lastFileStepFailure()));
    face->font = TTF_OpenFontRW(detail::streamOver(*face->file), 1, wanted);
    if (face->font == nullptr)
        throw Exception(format("Cannot open the font %1 (%2): %3", family, file, TTF_GetError()));
    // The height asked for is the line's: the largest size whose lines fit in it.
    for (int size = wanted; size > 1 && TTF_FontHeight(face->font) > wanted;)
        TTF_SetFontSize(face->font, --size);
    face->target = gc.target();
    face->ascent = TTF_FontAscent(face->font);
    face->lineHeight = TTF_FontHeight(face->font);
    face_ = std::move(face);
}

int Font::getHeight() const { return face_ ? face_->lineHeight : 0; }
int Font::getAscent() const { return face_ ? face_->ascent : 0; }

Size Font::getTextSize(std::string_view text) const
{
    if (!face_)
        return {};
    int width = 0;
    int lines = 1;
    int pen = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = detail::nextCharacter(text, i);
        if (code == U'\n') {
            width = std::max(width, pen);
            pen = 0;
            previous = 0;
            ++lines;
            continue;
        }
        if (previous != 0)
            pen += TTF_GetFontKerningSizeGlyphs32(face_->font, Uint32(previous), Uint32(code));
        pen += face_->glyph(code).advance;
        previous = code;
    }
    return {std::max(width, pen), lines * face_->lineHeight};
}

void Font::drawText(float x, float y, std::string_view text, Colorf colour) const
{
    if (!face_ || face_->target->renderer() == nullptr)
        return;
    detail::FontFace& face = *face_;
    const SDL_Color tint = face.target->blendColour(colour);
    float penX = x;
    float top = y - float(face.ascent);
    char32_t previous = 0;
    int batchPage = -1;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = detail::nextCharacter(text, i);
        if (code == U'\n') {
            penX = x;
            top += float(face.lineHeight);
            previous = 0;
            continue;
        }
        if (previous != 0)
            penX += float(TTF_GetFontKerningSizeGlyphs32(face.font, Uint32(previous), Uint32(code)));
        previous = code;
        const detail::Glyph& glyph = face.glyph(code);
        if (glyph.page >= 0) {
            if (glyph.page != batchPage) {
                face.flush(batchPage);
                batchPage = glyph.page;
            }
            const SDL_Rect& s = glyph.source;
            const float left = penX + float(glyph.left);
            const float u0 = float(s.x) / detail::kPageSize, u1 = float(s.x + s.w) / detail::kPageSize;
            const float v0 = float(s.y) / detail::kPageSize, v1 = float(s.y + s.h) / detail::kPageSize;
            const int base = int(face.vertices.size());
            face.vertices.push_back({{left, top}, tint, {u0, v0}});
            face.vertices.push_back({{left + float(s.w), top}, tint, {u1, v0}});
            face.vertices.push_back({{left + float(s.w), top + float(s.h)}, tint, {u1, v1}});
            face.vertices.push_back({{left, top + float(s.h)}, tint, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3})
                face.indices.push_back(base + k);
        }
        penX += float(glyph.advance);
    }
    face.flush(batchPage);
}

}  // namespace platform
