// Tests of the text helpers: numbered placeholders and number reading, lenient and whole.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using platform::format;
using platform::textToFloat;
using platform::textToInt;

TEST(Format, FillsNumberedPlaceholders)
{
    EXPECT_EQ(format("%1 x %2", 800, 600), "800 x 600");
    EXPECT_EQ(format("%2 before %1", "a", "b"), "b before a");
    EXPECT_EQ(format("%1%1", 7), "77");
    EXPECT_EQ(format("HQ: %1%", 45), "HQ: 45%");  // "%" without a digit stays
    EXPECT_EQ(format("100% and %", 1), "100% and %");
    EXPECT_EQ(format("%3 missing", 1), "%3 missing");  // no third argument: kept
    EXPECT_EQ(format("%1", std::string("text")), "text");
    EXPECT_EQ(format("%1", 0.5f), "0.5");
    EXPECT_EQ(format("plain"), "plain");
}

TEST(TextToNumber, ReadsLeadingNumberLikeTheDataFilesExpect)
{
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    const Case cases[] = {
        {"12", 12, 12.0f},
        {"  42", 42, 42.0f},
        {"-7", -7, -7.0f},
        {"+3", 3, 3.0f},
        {"12abc", 12, 12.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"3.75", 3, 3.75f},
        {"-0.5e2", 0, -50.0f},
        {"1e3x", 1, 1000.0f},
        {".5", 0, 0.5f},
        {"- 5", 0, 0.0f},
        {"inf", 0, 0.0f},
        {"99999999999", 2147483647, 99999999999.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textToInt(c.text), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(textToFloat(c.text), c.asFloat) << c.text;
    }
}

// Each text as an integer and as a real, or none where it is not one.
TEST(WholeTextToNumber, ReadsOnlyATextThatIsWhollyANumber)
{
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    };
    const std::optional<int> noInt;
    const std::optional<float> noReal;
    const Case cases[] = {
        {"12", 12, 12.0f},
        {"-3", -3, -3.0f},
        {"+4", 4, 4.0f},
        {"007", 7, 7.0f},
        {"-0", 0, -0.0f},
        {"2147483647", INT_MAX, 2147483647.0f},
        {"-2147483648", INT_MIN, -2147483648.0f},
        {"2147483648", noInt, 2147483648.0f},  // beyond an int
        {"99999999999", noInt, 99999999999.0f},
        {"1.5", noInt, 1.5f},
        {"-0.25", noInt, -0.25f},
        {"2e3", noInt, 2000.0f},
        {"+1E-2", noInt, 0.01f},
        {"-7e+1", noInt, -70.0f},
        {".5", noInt, 0.5f},
        {"5.", noInt, 5.0f},
        {"12.0", noInt, 12.0f},
        {"1e-40", noInt, static_cast<float>(1e-40)},  // small, but a float still holds it
        // Not numbers, or not only numbers.
        {"", noInt, noReal},
        {"+", noInt, noReal},
        {"-", noInt, noReal},
        {".", noInt, noReal},
        {"e5", noInt, noReal},
        {"1e", noInt, noReal},
        {"1e+", noInt, noReal},
        {"+-1", noInt, noReal},
        {"--1", noInt, noReal},
        {"2abc", noInt, noReal},
        {"1.5x", noInt, noReal},
        {"1,5", noInt, noReal},
        {" 12", noInt, noReal},
        {"12 ", noInt, noReal},
        {"0x10", noInt, noReal},
        {"0x1p3", noInt, noReal},
        {"nan", noInt, noReal},
        {"NaN", noInt, noReal},
        {"inf", noInt, noReal},
        {"-inf", noInt, noReal},
        {"infinity", noInt, noReal},
        // Beyond a float's reach either way.
        {"1e30", noInt, 1e30f},
        {"1e39", noInt, noReal},
        {"-1e39", noInt, noReal},
        {"1e999", noInt, noReal},
        {"1e-50", noInt, noReal},
        {"1e-400", noInt, noReal},
        {"0e-400", noInt, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::wholeTextToInt(c.text), c.asInt) << c.text;
        EXPECT_EQ(platform::wholeTextToFloat(c.text), c.asFloat) << c.text;
    }
    // A double reaches further than a float.
    EXPECT_EQ(platform::wholeTextToDouble("1e39"), 1e39);
    EXPECT_EQ(platform::wholeTextToDouble("1e999"), std::nullopt);
    EXPECT_EQ(platform::wholeTextToDouble("0x10"), std::nullopt);
}

// A number the whole reading takes gives the value the lenient reading gives it.
TEST(WholeTextToNumber, GivesTheValueOfTheLenientReading)
{
    for (const char* text : {"0.1", "3.75", "-0.5e2", "1234.5678", "0.3", "2.2e-7", "33333.33", "-1"}) {
        EXPECT_EQ(platform::wholeTextToFloat(text), textToFloat(text)) << text;
        EXPECT_EQ(platform::wholeTextToDouble(text), platform::textToDouble(text)) << text;
    }
}
