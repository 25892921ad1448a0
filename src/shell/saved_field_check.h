// What the saved battle's fields may hold, and the check that holds a record just read to its own field list.
#pragma once

#include "database/database_limits.h"
#include "platform/binary_io.h"
#include "shell/world_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

class World;

// Rounds, bursts, kills, failures: counts that start at 0 and no battle takes this far.
inline constexpr double kMostSavedCount = 1000000.0;
// A unit's or an aircraft's speed may stand this far above its type's own on its best
// ground: the float products it is worked out with round either way.
inline constexpr double kSpeedRounding = 1.001;

// Every quantity of a battle (positions in world units, speeds, rates, timers, values,
// counts) stays far below this; a field with no range of its own holds no more either
// way, so that nothing the battle works out from it overflows.
inline constexpr double kLargestPlainValue = 1.0e7;

// A rule of a field that depends on the battle (its map, its databases): true when the
// value may stand.
using FieldRule = bool (*)(const World& world, double value);

// The codes a field may hold when they are not a run of numbers.
class FieldCodes {
public:
    FieldCodes(std::initializer_list<int> codes);
    bool holds(double value) const;

private:
    std::array<int, 8> codes_{};
    std::size_t count_ = 0;
};

// A cell of the map, by column or row; the "OrNone" rules also take -1 (not set).
bool onMapColumn(const World& world, double column);
bool onMapRow(const World& world, double row);
bool onMapColumnOrNone(const World& world, double column);
bool onMapRowOrNone(const World& world, double row);
// A point in world units (kCellSize a cell) on the map.
bool onMapX(const World& world, double x);
bool onMapY(const World& world, double y);
// The margin beyond each edge of the map in which a point near it may lie, in map breadths
// along the axis: aircraft turn and leave out there and rounds fly on past the edge. No
// unit type widens it; a unit's own positions may lie as far out as its type swings
// (checkPositionsByType).
inline constexpr double kMarginInMapBreadths = 1.0;
double marginBeyondMapX(const World& world);  // world units
double marginBeyondMapY(const World& world);
// World coordinates from low up to high, both included.
struct CoordinateSpan {
    double low;
    double high;
    bool holds(double coordinate) const { return coordinate >= low && coordinate <= high; }  // never NaN
};
// The map's width (height) in world units and the margin given beyond each edge.
CoordinateSpan spanNearMapX(const World& world, double margin);
CoordinateSpan spanNearMapY(const World& world, double margin);
// A point in world units on the map or within the margin beyond it.
bool nearMapX(const World& world, double x);
bool nearMapY(const World& world, double y);
// A distance in world units that the area above may hold: 0 up to the diagonal of the map
// with the margin beyond each edge.
bool withinReachOfMap(const World& world, double distance);
// An edge of a block of cells: 0 up to the map's width or height (one past the last cell).
bool withinMapWidth(const World& world, double column);
bool withinMapHeight(const World& world, double row);
// A size or radius in cells, 0 up to the map's longer side.
bool withinMapCells(const World& world, double cells);
// A count of things that each take a cell of their own.
bool withinMapArea(const World& world, double count);
// A cell by column or row of a computer plan, which a save may hold off this battle's map:
// a game that kept the plans of an earlier battle on a larger map saved them with its
// next battle. A cell that lies within the largest map the game makes (kLargestMapSide)
// but off this one is moved to the nearest cell of the map's edge instead of refusing the
// battle (a plan's route, which the computer walks cell by cell, merely bends there); any
// other value (negative, or beyond every map) is refused as a damaged cell elsewhere is.
struct ClampedOntoMap {
    bool row = false;
};
inline constexpr ClampedOntoMap kColumnOntoMap{false};
inline constexpr ClampedOntoMap kRowOntoMap{true};

// A share of a speed or a factor of the ground's on it: 0 up to the greatest the terrain
// table gives a cell (at least 1).
bool isGroundSpeedFactor(const World& world, double factor);
// A round's speed in metres a second: 0 up to the fastest of the ammunition database's.
bool isRoundSpeed(const World& world, double metresPerSecond);
// The same in world units a second.
bool isRoundSpeedPx(const World& world, double unitsPerSecond);
// The greatest factor of the terrain table on a speed (at least 1).
double fastestGroundFactor(const World& world);

// Ids of the databases' records (slot 0 never holds one).
bool isUnitTypeId(const World& world, double id);
bool isAircraftTypeId(const World& world, double id);
bool isFlightTemplateId(const World& world, double id);
bool isFormationTemplateId(const World& world, double id);
bool isArmyId(const World& world, double id);
bool isWeaponIdOrNone(const World& world, double id);  // 0: no weapon
// Metres of a unit's eyes above its cell's ground: its own 2, or the height of the tallest
// building or vegetation of the terrain table it may stand in.
bool isSightHeight(const World& world, double metres);
// Any value: a field nothing in the battle reads, kept only so that the file keeps its
// layout; what a save holds there stays as it was.
bool keptForTheFile(const World& world, double value);
// An id the battle's counter has given (units and aircraft).
bool isGivenId(const World& world, double id);
// The number of one of the scenario's objectives, 1 up to their count.
bool isObjectiveNumber(const World& world, double number);
bool isObjectiveNumberOrNone(const World& world, double number);  // 0: none

// What a field a unit or aircraft copies from its type in the databases may hold: its
// type's own value now, low..high. Any other value some type could give (0..most, the
// range the databases are read with) was copied before the databases changed; beyond
// that, the file is damaged.
struct TypeValue {
    double low;
    double high;
    double most;
};

// A field list walked over a record the loader has just read, before anything uses it: a
// field given a name must hold what follows it (a range low..high, a rule, or codes), or
// a cell of some map the game makes, which is then brought onto this one (ClampedOntoMap);
// a field without one must be a number within kLargestPlainValue either way. The first value
// that may not stand refuses the resume (SavedBattleError) with "<record> has <name>
// <value>"; a field without a name is named by its place in the record. A field held to
// its record's type (typeField) that a type could give, only not this one now, refuses it
// as the databases changed (DatabaseChangedError), naming the record with its type.
class SavedFieldCheck {
public:
    SavedFieldCheck(const World& world, std::string file, std::string record);
    // A unit's or aircraft's record, for typeField: data "unit" or "aircraft", its type's
    // name (which must outlive the check) and id, told as "M113 APC, unit type 9".
    SavedFieldCheck(const World& world, std::string file, std::string record, const char* data,
                    const std::string& typeName, int typeId);

    template <platform::BinaryValue T>
    void field(T& value)
    {
        ++place_;
        const double number = static_cast<double>(value);
        if (!(std::fabs(number) <= kLargestPlainValue))
            unnamedFault(number, std::is_floating_point_v<T>);
    }

    template <platform::BinaryValue T>
    void field(T& value, const char* name, double low, double high)
    {
        ++place_;
        const double number = static_cast<double>(value);
        if (!(number >= low && number <= high))
            fault(name, number, std::is_floating_point_v<T>);
    }

    template <platform::BinaryValue T>
    void field(T& value, const char* name, FieldRule rule)
    {
        ++place_;
        const double number = static_cast<double>(value);
        if (!std::isfinite(number) || !rule(world_, number))
            fault(name, number, std::is_floating_point_v<T>);
    }

    template <platform::BinaryValue T>
    void field(T& value, const char* name, const FieldCodes& codes)
    {
        ++place_;
        const double number = static_cast<double>(value);
        if (!codes.holds(number))
            fault(name, number, std::is_floating_point_v<T>);
    }

    template <platform::BinaryValue T>
    void field(T& value, const char* name, ClampedOntoMap onto)
    {
        ++place_;
        const double number = static_cast<double>(value);
        if (!isCellOfAnyMap(number, onto))
            fault(name, number, std::is_floating_point_v<T>);
        value = static_cast<T>(std::min(number, lastCell(onto)));
    }

    template <platform::BinaryValue T, std::size_t N, class... Limits>
    void field(T (&values)[N], const Limits&... limits)
    {
        for (T& value : values)
            field(value, limits...);
    }

    template <platform::BinaryValue T, std::size_t N, class... Limits>
    void field(std::array<T, N>& values, const Limits&... limits)
    {
        for (T& value : values)
            field(value, limits...);
    }

    void field(std::string&) { ++place_; }

    template <platform::BinaryValue T>
    void typeField(T& value, const char* name, const TypeValue& allowed)
    {
        ++place_;
        const double number = static_cast<double>(value);
        if (number >= allowed.low && number <= allowed.high)
            return;
        if (number >= 0.0 && number <= allowed.most)
            typeFault(name, number, std::is_floating_point_v<T>, allowed);
        fault(name, number, std::is_floating_point_v<T>);
    }

    // A rule between fields of the record, checked after its walk: "<record> <what>".
    void require(bool holds, const std::string& what) const;
    // A rule between the record and its type now, told as typeField tells a field its type
    // no longer gives: "<record> (<type>) <what>".
    void requireOfType(bool holds, const std::string& what) const;
    const World& world() const { return world_; }
    // The record as the check's refusals name it.
    const std::string& record() const { return record_; }

private:
    // A whole cell index of this map or of the largest map the game makes.
    bool isCellOfAnyMap(double cell, ClampedOntoMap onto) const;
    double lastCell(ClampedOntoMap onto) const;
    [[noreturn]] void fault(const char* name, double value, bool isFloat) const;
    [[noreturn]] void unnamedFault(double value, bool isFloat) const;
    [[noreturn]] void typeFault(const char* name, double value, bool isFloat, const TypeValue& allowed) const;
    // "<record> (<type name>, <data> type <id>)".
    std::string recordWithType() const;

    const World& world_;
    std::string file_;
    std::string record_;
    // The record's type, told only when a field does not hold what it gives.
    const char* data_ = nullptr;
    const std::string* typeName_ = nullptr;
    int typeId_ = 0;
    int place_ = 0;
};

// A cell of the map as a record holds it: its column, then its row.
template <class A>
void mapCellFields(A& a, std::int32_t& column, std::int32_t& row, const char* columnName, const char* rowName)
{
    a.field(column, columnName, onMapColumn);
    a.field(row, rowName, onMapRow);
}

// Walks the record's own field list (fields(A&)) with the check, then the rules between
// its fields (checkSavedRecord) where it has them.
template <class Record>
void checkSavedFields(const World& world, const std::string& file, const std::string& record, Record& fields)
{
    SavedFieldCheck check(world, file, record);
    fields.fields(check);
    if constexpr (requires { fields.checkSavedRecord(check); })
        fields.checkSavedRecord(check);
}
