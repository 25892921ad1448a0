// Fitting a text to the width a layout gives it: the smaller face, then cutting it short.
#include "screen/text_fitting.h"

#include "shell/world.h"

#include <algorithm>

namespace {

// The width of these three characters counts in every fit test that cuts a text short.
constexpr const char* kEllipsis = "...";

// Drops the last whole character: its UTF-8 continuation bytes, then its first byte.
void dropLastCharacter(std::string& text)
{
    // A UTF-8 continuation byte has the form 10xxxxxx, so masking with 0xC0 leaves 0x80. Stripping
    // those bytes first and then the lead byte removes one whole code point, so a cut never leaves
    // half a character.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

}  // namespace

std::string fitNameBeforeSuffix(const platform::Font& font, const std::string& name, const std::string& suffix,
                                int maxWidth)
{
    // The whole name goes untouched when it fits with its suffix.
    if (font.getTextSize(name + suffix).width <= maxWidth)
        return name + suffix;
    std::string cut = name;
    // Each try measures the cut name with the ellipsis and suffix after it. If even an empty name
    // is too wide, the result is "..." plus the suffix, whatever its width.
    while (!cut.empty() && font.getTextSize(cut + kEllipsis + suffix).width > maxWidth)
        dropLastCharacter(cut);
    // "105mm M392..." rather than "105mm M392 ...".
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + kEllipsis + suffix;
}

std::string fitTextToWidth(const platform::Font& font, const std::string& text, int maxWidth)
{
    // A plain text is a name with an empty suffix, so it keeps as much of its start as fits before
    // "...".
    return fitNameBeforeSuffix(font, text, std::string(), maxWidth);
}

std::vector<std::string> wrapTextToWidth(const platform::Font& font, const std::string& text, int maxWidth,
                                         int maxRows)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (;;) {
        start = text.find_first_not_of(' ', start);
        if (start == std::string::npos)
            break;
        // The last allowed row takes all that is left, so "..." marks that more follows. With
        // maxRows 2, once one row is in, 1 + 1 >= 2 holds.
        if (static_cast<int>(rows.size()) + 1 >= maxRows) {
            rows.push_back(fitTextToWidth(font, text.substr(start), maxWidth));
            break;
        }
        // The row takes words while they fit; its first word goes in whatever its width.
        std::size_t end = std::min(text.find(' ', start), text.size());
        while (end < text.size()) {
            const std::size_t next = text.find_first_not_of(' ', end);
            if (next == std::string::npos)
                break;
            const std::size_t nextEnd = std::min(text.find(' ', next), text.size());
            // Measuring from the row's start to the next word's end counts the spaces between
            // words in the width.
            if (font.getTextSize(text.substr(start, nextEnd - start)).width > maxWidth)
                break;
            end = nextEnd;
        }
        rows.push_back(fitTextToWidth(font, text.substr(start, end - start), maxWidth));
        start = end;
    }
    // An empty or all-space text still gives one empty row.
    if (rows.empty())
        rows.emplace_back();
    return rows;
}

const platform::Font& fittingFont(const World& world, std::span<const std::string> texts, int maxWidth)
{
    for (const std::string& text : texts) {
        // A single text that is too wide moves every text to the small face, unless that face is
        // null; then all keep World::font.
        if (world.font.getTextSize(text).width > maxWidth && !world.fontSmall.isNull())
            return world.fontSmall;
    }
    return world.font;
}

const platform::Font& fittingFont(const World& world, std::initializer_list<std::string> texts, int maxWidth)
{
    return fittingFont(world, std::span<const std::string>(texts.begin(), texts.size()), maxWidth);
}

void drawFittedLine(World& world, const platform::Font& font, const std::string& text, int x, int y, int maxWidth,
                    platform::Colorf colour)
{
    // Half the height difference moves the small face down. For example, heights 16 and 12 give 2
    // pixels.
    const int lower = (world.font.getHeight() - font.getHeight()) / 2;
    world.drawTextColored(font, fitTextToWidth(font, text, maxWidth), x, y + lower, colour);
}

void drawTextFitted(World& world, const std::string& text, int x, int y, int maxWidth, platform::Colorf colour)
{
    drawFittedLine(world, fittingFont(world, {text}, maxWidth), text, x, y, maxWidth, colour);
}
