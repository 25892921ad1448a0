// How well a side knows an enemy unit: the codes of Unit::identifiedBySideA and identifiedBySideB.
#pragma once

// Not known at all; its class (a vehicle's running gear and its detailed class symbol); or
// identified, its type and name known. The values are those of the battle file.
enum IdentificationLevel : int {
    IDENTIFICATION_UNKNOWN = 0,
    IDENTIFICATION_CLASS = 1,
    IDENTIFICATION_FULL = 2,
};
