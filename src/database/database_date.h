// The databases' dates: a year and month, and the test of a date against a span.
#pragma once

// A (year, month) pair of the databases; dates compare year first. -1 marks an empty
// entry.
struct DatabaseDate {
    int year = -1;
    int month = -1;
};

// True when the first date comes before the other, year first.
bool dateBefore(int year, int month, int otherYear, int otherMonth);

// True when from <= date <= to, both ends included, year first.
bool spanContains(int fromYear, int fromMonth, int toYear, int toMonth, int year, int month);
