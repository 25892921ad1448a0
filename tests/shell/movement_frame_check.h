// The rules of movement checked after every frame of a battle: cells held once and closed in the layers, units at rest in the cell they hold, no drive into a held cell, no search in consecutive frames, no unit a save's load would refuse, every mine that goes off at a unit hitting it, what the units were seen doing and what the battle's stagings caused.
#pragma once

#include "terrain/occupancy_rules.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class Unit;
class World;

// Watches a battle frame by frame over every unit that holds cells: those on the map
// (either side, not carried) hold the cell they stand on and the cell they drive to, an
// abandoned vehicle the cell it lies in. Each breach is kept as an episode (the same
// units, and cell, in consecutive frames), told with the frame, the units' ids, types,
// cells, positions and what they were doing; a breach of the layers also with the cell's
// bytes in each side's layers and the terrain's.
//
// The layers are read as the game writes them: a unit closes the cells it holds in its
// own side's layers always, and in the other side's only while that side sees it; an
// abandoned hull closes its cell in both for good; a crashed aircraft closes its cell in
// its own side's and, once seen, in the other's. The other side's layer is that side's
// knowledge of the unit and may lag behind it: it may still show an enemy it no longer
// sees where that enemy stands, or not yet show one it has just seen. Neither is a breach:
// every cell a unit enters next is tested in both sides' layers, and the unit's own
// side's layer always shows it. A breach is a cell a unit holds open in its own side's
// layer (or a hull's open in either), where another unit could then be sent or set down;
// a side's layer closing a cell that nothing holds (no unit of either side standing on it
// or driving to it, no hull, no wreck), which then stands in that side's way for good;
// a side's layer opening a cell the terrain closes; a byte other than 0 or 1; and a byte of
// the terrain's layers other than the map's terrain gives (nothing changes them). These
// rules of the layers are the ones a saved battle's load holds it to
// (findOccupancyBreaches). A check watches one battle: what the map's terrain gives is
// marked at the first frame it watches, as nothing changes the map's terrain, nor the
// terrain table's closures, once the battle is set up.
class MovementFrameCheck {
public:
    enum Rule : int {
        CELL_HELD_TWICE,  // a cell held by two units
        // At rest (or immobilised, or abandoned) farther than the arrival reach outside
        // every cell it holds.
        RESTS_OUTSIDE_ITS_CELL,
        DRIVES_INTO_HELD_CELL,  // the cell it drives to held by another unit
        SEARCHES_EVERY_FRAME,   // a path search in this frame and in the one before
        // A cell the unit holds open (the occupied or the blocked byte) in its side's layer,
        // or a hull's cell open in either side's.
        HELD_CELL_OPEN,
        // A side's layer closing a cell the terrain leaves open where no unit stands or
        // drives to, no hull lies and no aircraft wreck lies.
        CLOSED_CELL_UNHELD,
        TERRAIN_CLOSURE_OPENED,  // a side's layer opening a cell the terrain closes
        BYTE_NOT_OPEN_OR_CLOSED,  // a byte of a layer other than 0 (open) or 1 (closed)
        TERRAIN_LAYER_AWAY_FROM_MAP,  // a byte of the terrain's layers other than the map gives
        // A unit standing on or driving to, or a hull lying on, a cell the terrain closes to
        // it (beside a bridge; a building to a vehicle).
        UNIT_ON_TERRAIN_CLOSURE,
        // A unit whose record a save made now would refuse on reading it back
        // (Unit::checkMainRecord), after the frame or after the orders given before it.
        RECORD_REFUSED,
        // A mine shown going off at a unit whose hit was not resolved by the end of the
        // frame it was due in (that frame, or the next for a roll still waiting after it):
        // no hazard resolved on the unit in that frame (World::hazardsResolved), a roll
        // other than the one waiting when the blast showed (or, for a mine set off and
        // resolved in the frame, one that is no mine's), its hit not handed to the damage
        // model with that roll (resolveHit notes it in the same record), or no mark of the
        // hit left: no loss, no man lost, no damage, no stop for good; a vehicle stopped
        // before, whose armour may leave no mark, needs the roll resolved and its hit
        // handed on alone.
        MINE_WENT_OFF_WITHOUT_HIT,
        RULE_COUNT,
    };

    // What the battle set up for the rules to meet, each told to the check (staged) with
    // the orders before the frame it is set up for; the check counts what each caused.
    enum Staging : int {
        NOT_STAGED = -1,
        // A vehicle of side A stood just across into its mined path cell and halted there by
        // the player's stop: the halt takes the cell before the frame.
        PLAYERS_STOP_INTO_MINES,
        // A vehicle stood just across into its mined path cell with a bogging's stop waiting:
        // its resolution at the frame's end halts the vehicle into the cell.
        BOGGING_INTO_MINES,
        // A vehicle stood past the next node's border, its path cell mined and a contact halt
        // due in the frame: it arrives in the mined cell and is halted on into the next node.
        ARRIVAL_HALTED_ON_CONTACT,
        STAGINGS,
    };

    // What the units were seen doing in the frames watched, each counted once where it
    // happened (in a frame, or between frames by an order or a loss given there). Every
    // member is a count, summed by += over a list of them all that is checked at compile
    // time to leave none out.
    struct Sightings {
        int thirdCellTakes = 0;       // a halt over a corner took the third cell it stood in
        int driveBacks = 0;           // a halt sent the unit back into the cell it holds
        int setDowns = 0;             // an immobilised unit set down within the arrival reach of its cell
        int leftPlayInThirdCell = 0;  // knocked out or abandoned over a corner, laid in the third cell
        int wrecksDown = 0;           // aircraft come down in the frames watched, their wrecks on the map
        int minesGoneOff = 0;         // mine blasts shown
        int minesGoneOffUnstaged = 0;  // of those, at no unit staged for the frame, whatever set them off
        // A vehicle stopped for good on entering a cell (by its own step or a halt, a
        // staged one's too), the stop the game's own roll, resolved at the frame's end:
        // bogged down off the roads, or held by an anti-tank obstacle. A staged bogging,
        // whose roll the battle wrote, is not among them.
        int stoppedForGood = 0;
        int bogged = 0;  // of those, bogged down
        // Mines gone off at a unit whose hit came due in the frames watched, and the hits
        // found; of these, hits on a vehicle stopped before, which the armour may leave
        // without a mark, found by the roll resolved and its hit handed on alone.
        int mineHitsAsked = 0;
        int mineHitsFound = 0;
        int mineHitsOnStoppedVehicles = 0;
        // Nested hazards: a unit whose arrival in a mined cell set a mine off and that was
        // halted on into the next node in the same frame or by the orders right after it;
        // a mine set off by a halt after the unit's frame-end resolution, its roll waiting
        // for the next frame's end; and of those, mines set off on a unit whose own hazard
        // was resolved in that frame: by the halt that resolution made (a vehicle stopped
        // for good just across into a mined cell), or by a later one in the frame.
        int minedArrivalsHaltedOnward = 0;
        int minesSetOffAfterTheFrameEnd = 0;
        int minesSetOffAfterAResolution = 0;
        // A mine shown going off after the orders before a frame (any halt they made into a
        // mined cell: the player's stop, a halt the battle gives), its hit due at that
        // frame's end.
        int minesSetOffByOrders = 0;
        // What the stagings caused, each staged unit once: the player's stop whose halt took
        // the mined path cell before the frame; the bogging's stop resolved at the frame's
        // end (its roll taken) that left the vehicle stopped for good in the mined path
        // cell; the arrival halted on into the node after its mined path cell in the frame.
        // Then the mines they set off whose hits were found: by the player's stop before
        // the frame, hit at its end; by the halt the bogging's resolution made, its roll
        // waiting past the frame; by the arrival of one halted on, hit by the frame's end.
        int playersStopsIntoMinedCells = 0;
        int stagedBoggingsResolved = 0;
        int stagedArrivalsHaltedOnward = 0;
        int mineHitsAfterPlayersStops = 0;
        int mineHitsAfterStagedBoggings = 0;
        int mineHitsAfterStagedArrivals = 0;

        Sightings& operator+=(const Sightings& other);
    };

    // A unit the battle set up in the orders before the next frame (the last staging told
    // for it counts).
    void staged(const Unit& unit, Staging staging);
    // Before a frame's update, after the orders given before it (the searches those orders
    // run are not the frame's, the units they halted are checked as a save would find
    // them); stopOrdered when the player's stop order was among them.
    void beforeFrame(const World& world, bool stopOrdered);
    // After the frame's update: every rule checked over the units as they now stand.
    void afterFrame(const World& world);

    // Unit-frames (cell-frames for the rules of cells) in breach of the rule.
    int breaches(Rule rule) const { return breaches_[rule]; }
    int episodes(Rule rule) const;
    // Path searches the units ran in the frames watched, and the frames watched.
    long searches() const { return searches_; }
    int frames() const { return frame_; }
    const Sightings& sightings() const { return sightings_; }
    // The frames, unit-frames and searches watched, a line per rule with its counts, and
    // lines of what the units were seen doing and what the stagings caused.
    std::string report() const;
    // The episodes of one rule in full, the first `most` of them.
    std::string episodesOf(Rule rule, int most) const;

private:
    // A unit as it stood at the last look, to tell what changed since.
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
        float damagePoints = 0.0f;
        int men = 0;
        bool operational = false;
        bool pathCellMined = false;
        // In the frame just watched: entered a mined cell, and a mine went off at it there.
        bool mineWentOffOnEntering = false;
        bool stoppedForGoodPending = false;  // by a halt's cell entry, not yet resolved
        std::uint32_t searches = 0;
        bool searchedInFrame = false;
        std::uint32_t hazardsResolved = 0;
    };
    // A mine shown going off at a unit, its hit due by the end of a frame.
    struct MineHit {
        int unit;  // the unit's id; -1 when no unit stood at the blast
        float x;
        float y;
        int shownAt;    // the frames watched when the blast was first seen
        bool shownBeforeAFrame;  // after the orders given before a frame
        int dueFrame;
        bool operationalWhenShown;
        // The roll waiting on the unit when the blast was seen; a mine set off and resolved
        // within the frame is seen only after its roll was taken, and has none.
        bool rollSeen = false;
        float penetration = 0.0f;
        float softDamage = 0.0f;
        Staging staging = NOT_STAGED;  // of the unit, for the frame it was shown in
    };
    struct Episode {
        Rule rule;
        int subject;  // the unit in breach, or for the rules of cells the cell's index
        int firstFrame;
        int lastFrame;
        std::string what;
    };
    // A rule, the unit in breach (or -1), the other unit or the side whose layer (or -1),
    // and a cell (or -1).
    using EpisodeKey = std::tuple<int, int, int, int, int>;

    void breach(Rule rule, EpisodeKey key, int subject, const std::string& what);
    void checkRecords(const World& world, const char* when);
    std::string halted(const Unit& unit) const;
    std::string describeCell(const World& world, int column, int row) const;
    void checkLayers(const World& world);
    // Aircraft that came down since the last look: each wreck counted in the frame it fell.
    void countWrecks(const World& world);
    void countSightings(const World& world, const std::set<int>& mineHitsResolved);
    // Looks common to the times before and after a frame: drive-backs, and mines gone off
    // with the hits they ask for.
    void lookAround(const World& world, bool afterAFrame);
    // Every mine hit due by the end of this frame looked for on its unit; returns the ids of
    // the units a mine hit was found on.
    std::set<int> judgeMineHits(const World& world);
    static void seeRoll(MineHit& hit, const Unit& unit);
    Staging stagingOf(int id) const;
    // A hit found for the mine of a player's stop or a staged bogging, counted to it.
    void countStagedHit(const MineHit& hit);
    // A mine's roll resolved on the unit in this frame: the one seen waiting at the blast,
    // or for a mine set off and resolved in the frame any mine's roll.
    bool resolvedInFrame(const World& world, const MineHit& hit, const Unit& unit) const;
    std::string describeMineHit(const World& world, const MineHit& hit, const Unit* unit) const;

    int frame_ = 0;
    float battleTime_ = 0.0f;
    MapTerrainLayers terrainOfTheMap_;  // marked at the first frame watched
    bool stopOrdered_ = false;
    long searches_ = 0;
    long unitFrames_ = 0;
    std::array<int, RULE_COUNT> breaches_{};
    Sightings sightings_;
    std::map<int, Seen> seen_;    // by unit id, as after the last frame
    std::map<int, Seen> before_;  // by unit id, as before this frame's update
    std::set<int> drivingBack_;   // units seen driving back into their cell
    std::set<int> notDown_;       // ids of the aircraft not come down at the last look
    std::map<const void*, std::pair<float, float>> mineBlasts_;  // mine blasts shown at the last look
    std::set<int> newBlastUnits_;  // the units a mine blast new at the last look was shown at
    std::vector<MineHit> mineHits_;  // hits asked for and not yet due
    std::map<int, Staging> staged_;  // by unit id, the units set up for this frame
    std::map<EpisodeKey, std::size_t> open_;  // episodes breached in the last frame
    std::vector<Episode> episodes_;
};
