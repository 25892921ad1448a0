// A TrueType font at a pixel height on a graphic context, and the files of the faces the game uses.
#pragma once

#include "platform/geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class GraphicContext;

namespace detail {
struct FontFace;
}

// A TrueType font at a pixel height, drawing on the graphic context it was made on. The
// height is the height of a line of text. Texts are UTF-8 (a byte that is not part of a
// UTF-8 sequence stands for its Latin-1 character); "\n" starts a new line. Glyphs are
// drawn from a cache, so drawing a text allocates nothing once its letters were seen.
// Copies share the face.
class Font {
public:
    Font() = default;  // a null font: draws nothing, measures 0 x 0
    // The family "Taloma" is DejaVu Sans Condensed, "DejaVu Sans" (also "sans-serif")
    // DejaVu Sans; a family ending in ".ttf" is that file. Throws platform::Exception
    // naming the family or the file when it cannot be opened.
    Font(GraphicContext& gc, const std::string& family, int height);

    bool isNull() const { return face_ == nullptr; }

    // Draws the text with the baseline of its first line at y, starting at x.
    void drawText(float x, float y, std::string_view text, Colorf colour = Colorf::white()) const;

    // Width of the longest line and height of all lines; an empty text is one line high.
    Size getTextSize(std::string_view text) const;

    int getHeight() const;  // one line
    int getAscent() const;  // from the top of a line to its baseline

private:
    std::shared_ptr<detail::FontFace> face_;
};

// The files of DejaVu Sans and of its condensed cut, the face behind "Taloma".
inline constexpr const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansCondensedFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

}  // namespace platform
