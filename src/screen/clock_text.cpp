// Times split into hours, minutes and seconds, and written as clock texts.
#include "screen/clock_text.h"

#include "platform/text.h"

namespace {

// Takes the whole units of `unit` seconds off the time, unless the output is skipped.
void takeUnits(float& seconds, float unit, int& output)
{
    if (output == -1)
        return;
    output = static_cast<int>(seconds / unit);
    seconds -= static_cast<float>(output) * unit;
}

}  // namespace

void splitClock(float seconds, int& hours, int& minutes, int& wholeSeconds)
{
    if (seconds < 1.0f) {
        for (int* output : {&hours, &minutes, &wholeSeconds}) {
            if (*output != -1)
                *output = 0;
        }
        return;
    }
    takeUnits(seconds, 3600.0f, hours);
    takeUnits(seconds, 60.0f, minutes);
    takeUnits(seconds, 1.0f, wholeSeconds);
}

std::string formatClock(int hours, int minutes, int seconds, bool spaced)
{
    const char* separator = spaced ? " : " : ":";
    std::string text;
    if (hours > 0)
        text += platform::format("%1%2", hours, separator);
    text += platform::format(minutes > 9 ? "%1%2" : "0%1%2", minutes, separator);
    text += platform::format(seconds > 9 ? "%1" : "0%1", seconds);
    return text;
}

std::string minutesAndSeconds(float seconds, bool spaced)
{
    int hours = -1;
    int minutes = 0;
    int wholeSeconds = 0;
    splitClock(seconds, hours, minutes, wholeSeconds);
    return formatClock(-1, minutes, wholeSeconds, spaced);
}
