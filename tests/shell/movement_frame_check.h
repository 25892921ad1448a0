// The rules of movement checked after every frame of a battle: cells held once, units at rest in the cell they hold, no drive into a held cell, no search in consecutive frames, no unit a save's load would refuse.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

class Unit;
class World;

// Watches a battle frame by frame over every unit that holds cells: those on the map
// (either side, not carried) hold the cell they stand on and the cell they drive to, an
// abandoned vehicle the cell it lies in. Each breach is kept as an episode (the same
// units, and cell, in consecutive frames), told with the frame, the units' ids, types,
// cells, positions and what they were doing.
class MovementFrameCheck {
public:
    enum Rule : int {
        CELL_HELD_TWICE,  // a cell held by two units
        // At rest (or immobilised, or abandoned) farther than the arrival reach outside
        // every cell it holds.
        RESTS_OUTSIDE_ITS_CELL,
        DRIVES_INTO_HELD_CELL,  // the cell it drives to held by another unit
        SEARCHES_EVERY_FRAME,   // a path search in this frame and in the one before
        // A unit whose record a save made now would refuse on reading it back
        // (Unit::checkMainRecord), after the frame or after the orders given before it.
        RECORD_REFUSED,
        RULE_COUNT,
    };

    // Before a frame's update, after the orders given before it (the searches those orders
    // run are not the frame's, the units they halted are checked as a save would find
    // them); stopOrdered when the player's stop order was among them.
    void beforeFrame(const World& world, bool stopOrdered);
    // After the frame's update: every rule checked over the units as they now stand.
    void afterFrame(const World& world);

    // Unit-frames (cell-frames for CELL_HELD_TWICE) in breach of the rule.
    int breaches(Rule rule) const { return breaches_[rule]; }
    int episodes(Rule rule) const;
    // Path searches the units ran in the frames watched, and the frames watched.
    long searches() const { return searches_; }
    int frames() const { return frame_; }
    // The frames, unit-frames and searches watched, and a line per rule with its counts.
    std::string report() const;
    // The episodes of one rule in full, the first `most` of them.
    std::string episodesOf(Rule rule, int most) const;

private:
    // A unit as it stood after the last frame, to tell what changed in this one.
    struct Seen {
        bool moving = false;
        bool onMap = false;
        bool carried = false;
        bool immobilised = false;
        int moraleState = 0;
        int cellX = 0;
        int cellY = 0;
        int pathCellX = 0;
        int pathCellY = 0;
        bool searchedInFrame = false;
    };
    struct Episode {
        Rule rule;
        int unitId;
        int firstFrame;
        int lastFrame;
        std::string what;
    };
    // A rule, the unit in breach, the other unit (or -1) and a cell (or -1).
    using EpisodeKey = std::tuple<int, int, int, int, int>;

    void breach(Rule rule, EpisodeKey key, const std::string& what);
    void checkRecords(const World& world, const char* when);
    std::string halted(const Unit& unit) const;

    int frame_ = 0;
    float battleTime_ = 0.0f;
    bool stopOrdered_ = false;
    long searches_ = 0;
    long unitFrames_ = 0;
    std::array<int, RULE_COUNT> breaches_{};
    std::map<int, Seen> seen_;                  // by unit id, as after the last frame
    std::map<int, std::uint32_t> searchesBefore_;  // by unit id, before this frame's update
    std::map<EpisodeKey, std::size_t> open_;    // episodes breached in the last frame
    std::vector<Episode> episodes_;
};
