// Display test fixtures: off-screen windows, PNG files written for the tests, and pixels compared within a tolerance.
#include "platform/display_fixtures.h"

#include <cstdlib>
#include <filesystem>

// Only the title and size are set; every other field of the description keeps its default.
std::unique_ptr<platform::DisplayWindow> offscreenWindow(int width, int height)
{
    platform::DisplayWindowDescription description;
    description.title = "test";
    description.size = {width, height};
    return std::make_unique<platform::DisplayWindow>(description);
}

void writePng(const std::string& path, platform::Size size, platform::Colorf fill, const std::vector<Patch>& patches)
{
    // The PNG is drawn in an off-screen window of its own size: first the fill, then each patch in
    // order, so a later patch covers an earlier one where they overlap.
    auto window = offscreenWindow(size.width, size.height);
    platform::GraphicContext& gc = window->getGC();
    gc.clear(fill);
    for (const Patch& patch : patches)
        gc.fillRect(patch.area, patch.colour);
    // Parent folders are made first, so a path into a folder that does not exist yet can still be
    // saved.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A fatal assertion here returns only from writePng; the calling test carries on.
    ASSERT_TRUE(gc.savePng(path));
}

::testing::AssertionResult pixelNear(const platform::Pixel& actual, int r, int g, int b, int tolerance)
{
    // The bounds are inclusive: with tolerance 2, a channel of 253 against 255 passes and 252
    // fails.
    if (std::abs(actual.r - r) <= tolerance && std::abs(actual.g - g) <= tolerance &&
        std::abs(actual.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", "
                                         << int(actual.b) << ") is not near (" << r << ", " << g << ", " << b << ")";
}
