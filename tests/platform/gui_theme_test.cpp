// Tests of the GUI theme: colours in every form, which rule wins, malformed sheets, the game's theme and a sheet that cannot be read.
#include "platform/gui_theme.h"

#include "platform/exception.h"
#include "platform/file_steps.h"
#include "platform/gui_manager.h"
#include "platform/display_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using platform::Colorf;
using platform::Style;
using platform::Theme;
using platform::WidgetState;

// Each case pairs a colour text with the colour parseCssColour must return, or with no colour when
// the text must be refused.
TEST(GuiTheme, ReadsColoursInEveryForm)
{
    struct Case {
        const char* text;
        std::optional<Colorf> colour;
    };
    // In the short hex form each digit stands for a full channel, so "#f00" gives red 1.0. A
    // fourth hex byte is alpha: 0x80 is 128, so alpha is 128 / 255. rgb() channels are divided by
    // 255, while rgba() takes its alpha as a fraction. Spaces around a name are accepted. Refused:
    // a hex run of the wrong length, a non-hex digit, rgb() with two values, and a name the parser
    // does not know.
    const Case cases[] = {
        {"#f00", Colorf(1, 0, 0)},
        {"#00ff00", Colorf(0, 1, 0)},
        {"#0000ff80", Colorf(0, 0, 1, 128 / 255.0f)},
        {"rgb(255, 0, 255)", Colorf(1, 0, 1)},
        {"rgba(0, 0, 0, 0.5)", Colorf(0, 0, 0, 0.5f)},
        {" white ", Colorf(1, 1, 1)},
        {"transparent", Colorf(0, 0, 0, 0)},
        {"#12", std::nullopt},
        {"#gg0000", std::nullopt},
        {"rgb(1, 2)", std::nullopt},
        {"chartreuse", std::nullopt},
    };
    // A failing case prints its text so the failing form can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(platform::parseCssColour(c.text), c.colour) << c.text;
}

TEST(GuiTheme, MoreSpecificRulesWinThenLaterOnes)
{
    // The rules mix type, class, type-plus-class, state and grouped selectors, a gradient,
    // "border: none" and an unknown property. Parsing does not throw, so the unknown property is
    // skipped silently.
    const Theme theme = Theme::parse(R"(
        /* base */
        button { background: #000000; color: #ffffff; font-size: 15px; border: 1px solid #808080; }
        .button3 { font-size: 12px; }
        button.button3 { color: #ff0000; padding: 0px }
        button { color: #00ff00; }
        button:hover, label:hover { background: linear-gradient(#ffffff, #000000); }
        .button3:pressed { color: #0000ff; text-align: center; font-family: "DejaVu Sans"; }
        frame { border: none; unknown-property: 3px; }
    )", "test.css");

    // button1 matches only the two plain "button" rules. They are equally specific, so the later
    // green overrides the earlier white. The background is a plain colour, so there is no bottom
    // colour.
    const Style normal = theme.style("button", "button1", WidgetState::Normal);
    EXPECT_EQ(normal.color, Colorf(0, 1, 0));  // the later of two equal rules
    EXPECT_EQ(normal.fontSize, 15);
    EXPECT_EQ(normal.borderWidth, 1);
    // The border shorthand "1px solid #808080" yields width 1 and 128 / 255 in each channel.
    EXPECT_EQ(normal.borderColor, Colorf(128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
    EXPECT_FALSE(normal.backgroundBottom);

    // ".button3" sets 12px over button's 15px, so a class beats a type. "button.button3" keeps red
    // even though a later "button" rule sets green, so specificity outranks order.
    const Style small = theme.style("button", "button3", WidgetState::Normal);
    EXPECT_EQ(small.color, Colorf(1, 0, 0));  // type and class beat type alone
    EXPECT_EQ(small.fontSize, 12);
    EXPECT_EQ(small.padding, 0);

    // The first colour of linear-gradient becomes background and the second becomes
    // backgroundBottom.
    const Style hover = theme.style("button", "button3", WidgetState::Hover);
    EXPECT_EQ(hover.background, Colorf(1, 1, 1));
    EXPECT_EQ(hover.backgroundBottom, Colorf(0, 0, 0));
    // A grouped selector applies its declarations to each type it lists.
    EXPECT_EQ(theme.style("label", "", WidgetState::Hover).backgroundBottom, Colorf(0, 0, 0));

    // The quotes around the font family are removed.
    const Style pressed = theme.style("button", "button3", WidgetState::Pressed);
    EXPECT_EQ(pressed.color, Colorf(0, 0, 1));
    EXPECT_EQ(pressed.textAlign, Style::Align::Center);
    EXPECT_EQ(pressed.fontFamily, "DejaVu Sans");

    // "border: none" gives width 0. A type that no rule matches keeps every default.
    EXPECT_EQ(theme.style("frame", "", WidgetState::Normal).borderWidth, 0);
    EXPECT_EQ(theme.style("combobox", "", WidgetState::Normal).fontFamily, "Taloma");  // defaults
}

TEST(GuiTheme, MalformedSheetsNameTheLine)
{
    // The sheets, in order: a brace never closed, an unknown state, a missing "{", a missing ":",
    // a rule with no selector, and stray text after a rule.
    for (const char* sheet : {"button { color: red;\n", "\n\nbutton:glowing { color: red; }", "button color: red; }",
                              "button { color red; }", "\n{ color: red; }", "button { a: b; }\nstray"}) {
        EXPECT_THROW(Theme::parse(sheet, "bad.css"), platform::Exception) << sheet;
    }
    try {
        Theme::parse("button {}\n\nlabel:glowing { color: red; }", "bad.css");
        FAIL();
    } catch (const platform::Exception& error) {
        EXPECT_NE(error.message().find("bad.css, line 3"), std::string::npos) << error.message();
    }
}

TEST(GuiTheme, TheGameThemeLoads)
{
    // The theme comes from the game's own data folder. Every button class must have a background
    // that is not fully transparent and a font no larger than 15.
    auto window = offscreenWindow(320, 240);
    const platform::GuiManager gui(*window, sourceDir() + "/data/gui/GUITheme");
    for (const char* className : {"button1", "button2", "button3", "button4", "button5", "button6"}) {
        const Style style = gui.getTheme().style("button", className, WidgetState::Normal);
        EXPECT_GT(style.background.a, 0.0f) << className;
        EXPECT_LE(style.fontSize, 15) << className;
    }
    EXPECT_GT(gui.getTheme().style("combobox", "", WidgetState::Normal).background.a, 0.0f);
}

// A theme folder without a sheet (or a folder in the sheet's place) is "Not themes found"
// and the file read's reason; a sheet that is there but cannot be read, the reason alone.
TEST(GuiTheme, ASheetThatCannotBeReadIsReportedWithTheReason)
{
    // One window is reused for every case. Each case builds its own GUITheme folder and removes it
    // afterwards.
    auto window = offscreenWindow(320, 240);
    TempDir dir;
    const std::string sheet = dir.file("GUITheme/theme.css");
    struct Case {
        const char* what;
        std::function<void()> putInPlace;
        bool refuseTheRead;
        std::string said;
    };
    const Case cases[] = {
        {"no sheet", [] {}, false, "Not themes found: " + sheet + " cannot be read: No such file or directory"},
        {"a folder", [&] { std::filesystem::create_directories(sheet); }, false,
         "Not themes found: " + sheet + " cannot be read: Is a directory"},
        {"a sheet the disk will not read", [&] { dir.write("GUITheme/theme.css", "button { }\n"); }, true,
         sheet + " cannot be read: Permission denied"},
    };
    for (const Case& c : cases) {
        c.putInPlace();
        // The check lets each file step through, except a step on the sheet itself when the case
        // refuses the read. That refusal is expected to surface as "Permission denied".
        platform::ScopedFileStepCheck refused(
            [&](const platform::FileStep& step) { return !c.refuseTheRead || step.path != sheet; });
        try {
            platform::GuiManager gui(*window, dir.file("GUITheme"));
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const platform::Exception& error) {
            EXPECT_EQ(error.message(), c.said) << c.what;
        }
        // Removing the whole folder keeps each case from finding a sheet or directory left by the
        // one before.
        std::filesystem::remove_all(dir.file("GUITheme"));
    }
}
