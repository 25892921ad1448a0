// Tests of the text helpers: numbered placeholders and lenient number reading.
#include "platform/text.h"

#include <gtest/gtest.h>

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
