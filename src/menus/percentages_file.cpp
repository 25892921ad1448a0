// The force mix's stored settings read from percentages.cfg, each share checked, and written back whole.
#include "menus/percentages_file.h"

#include "platform/binary_io.h"

// The three settings come back as a copy; a file that is missing, too short or holding bad values
// never raises an error.
StoredForceSettings readPercentagesFile(const std::string& path, const ForceShares& defaults)
{
    // All three settings start as the defaults, so any early return hands back defaults for every
    // category.
    StoredForceSettings settings{defaults, defaults, defaults};
    std::optional<platform::BinaryReader> in = platform::BinaryReader::fromFile(path);
    if (!in)
        return settings;
    // The fields go into a separate copy, so a read that fails partway leaves the settings that
    // are returned untouched.
    StoredForceSettings read = settings;
    percentagesFields(*in, read);
    if (!in->ok())
        return settings;
    for (std::size_t setting = 0; setting < read.size(); ++setting) {
        for (std::size_t category = 0; category < defaults.size(); ++category) {
            const float share = read[setting][category];
            // A NaN fails both comparisons and keeps the default. For example, 1.2 or -0.1 falls
            // back to the default, while 0.35 is taken.
            if (share >= 0.0f && share <= 1.0f)
                settings[setting][category] = share;
        }
    }
    return settings;
}

bool writePercentagesFile(const std::string& path, StoredForceSettings settings)
{
    platform::BinaryWriter out;
    percentagesFields(out, settings);
    return out.saveFileOrReport(path, "The force mix settings are not saved");
}
