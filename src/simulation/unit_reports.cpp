// A unit's reports to the player: taking fire, indirect fire or an obstacle, each once, with a map ping.
#include "simulation/unit.h"

#include "platform/text.h"
#include "screen/message_log.h"
#include "shell/world.h"

// Gives "callsign: " to put before a message, or an empty string when the unit has no callsign.
std::string messageCallsign(const Unit& unit)
{
    return unit.callsign.empty() ? std::string() : unit.callsign + ": ";
}

void Unit::reportEvent(World& world, bool underFire, bool indirectFire, bool obstacle)
{
    // Set on every call, even when each report below is already latched and nothing gets posted.
    blinkCount = 5;
    struct Report {
        bool happened;
        std::uint8_t& latch;
        const char* text;
    };
    for (const Report& report : {Report{underFire, reportedFire, "%1%2 taking fire!"},
                                 Report{indirectFire, reportedIndirectFire, "%1%2 taking indirect fire!"},
                                 Report{obstacle, reportedObstacle, "%1%2 hits an obstacle!"}}) {
        // Each kind is reported once: its latch stays set after the first report, so repeats are
        // skipped.
        if (!report.happened || report.latch)
            continue;
        report.latch = 1;
        // With callsign "A1", "%1%2 taking fire!" reads "A1: <name> taking fire!".
        world.postMessage(platform::format(report.text, messageCallsign(*this), name), MESSAGE_COLOR_RED, cellX, cellY);
        world.addMapPing(MESSAGE_COLOR_RED, static_cast<float>(cellX), static_cast<float>(cellY));
    }
}
