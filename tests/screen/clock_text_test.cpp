// Tests of the clock texts: a time split into its units, and its padded forms.
#include "screen/clock_text.h"

#include <gtest/gtest.h>

namespace {

// One row of the split table: the time in seconds, the value hours holds before the call, and the
// hours, minutes and seconds expected after it.
struct SplitCase {
    float seconds;
    int presetHours;
    int hours;
    int minutes;
    int seconds_;
};

TEST(ClockText, SplitClockTakesWholeUnitsAndSkipsPresetOnes)
{
    // Worked rows: 3725 s is 1 h 2 min 5 s, but with hours preset to -1 they stay -1 and 3725 / 60
    // gives 62 min 5 s; 59.9 keeps only 59 whole seconds; negative times give all zeros.
    const SplitCase cases[] = {
        {3725.0f, 0, 1, 2, 5},
        {3725.0f, -1, -1, 62, 5},  // hours skipped: their share goes to the minutes
        {59.9f, 0, 0, 0, 59},
        {4503.0f, -1, -1, 75, 3},
        {0.5f, 0, 0, 0, 0},
        {0.5f, -1, -1, 0, 0},
        {-30.0f, 0, 0, 0, 0},
    };
    for (const SplitCase& c : cases) {
        // Hours is read as well as written: the -1 it carries in tells splitClock not to split off
        // hours.
        int hours = c.presetHours;
        int minutes = 0;
        int seconds = 0;
        splitClock(c.seconds, hours, minutes, seconds);
        EXPECT_EQ(hours, c.hours) << c.seconds;
        EXPECT_EQ(minutes, c.minutes) << c.seconds;
        EXPECT_EQ(seconds, c.seconds_) << c.seconds;
    }
}

TEST(ClockText, FormatClockPadsMinutesAndSecondsNeverHours)
{
    // Hours of 0 are left out, hours are never padded, minutes and seconds always get two digits,
    // and the last flag spaces the colons out as " : ".
    EXPECT_EQ(formatClock(1, 2, 5, false), "1:02:05");
    EXPECT_EQ(formatClock(0, 2, 5, false), "02:05");
    EXPECT_EQ(formatClock(1, 5, 9, true), "1 : 05 : 09");
    EXPECT_EQ(formatClock(-1, 62, 5, true), "62 : 05");
    EXPECT_EQ(formatClock(12, 10, 10, false), "12:10:10");
    EXPECT_EQ(formatClock(0, 0, 0, false), "00:00");
}

}  // namespace
