// Clock texts: a time split into hours, minutes and seconds, and its compact or spaced form.
#pragma once

#include <string>

// Whole hours, minutes and seconds of a time in seconds, in that order. An output the
// caller preset to -1 is skipped and its share stays for the next unit (hours skipped:
// minutes may exceed 59). A time below 1 s gives zeros.
void splitClock(float seconds, int& hours, int& minutes, int& wholeSeconds);

// "1:05:09" or "05:09" (compact), "1 : 05 : 09" or "05 : 09" (spaced). Hours of 0 or
// less (-1 when skipped) are left out; minutes and seconds below 10 get a leading 0.
std::string formatClock(int hours, int minutes, int seconds, bool spaced);

// "02:30" (compact) or "02 : 30" (spaced): minutes, past 59 when need be, and seconds.
std::string minutesAndSeconds(float seconds, bool spaced);
