// The rules of the saved battle's fields and the messages of a value that may not stand.
#include "shell/saved_field_check.h"

#include "database/ammunition_type.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/world.h"
#include "shell/world_geometry.h"

#include <algorithm>
#include <utility>

namespace {


// A whole number within low..high (an id or a cell index read into a double).
bool wholeWithin(double value, double low, double high)
{
    // NaN fails every comparison and so is refused; the floor test refuses fractions, so 3.5
    // within 0..10 fails because floor gives 3.
    return value >= low && value <= high && value == std::floor(value);
}

template <class Table>
bool namesRecord(const Table& table, double id)
{
    // Slot 0 is never named: the id must be whole within 1..size-1 and its slot non-null. With a
    // table of size 10, id 9 passes if its slot holds a record and id 10 fails; an empty table
    // makes the high bound -1, so no id passes.
    return wholeWithin(id, 1, static_cast<double>(table.size()) - 1) && table[static_cast<std::size_t>(id)] != nullptr;
}

// A value as the message shows it: as its field holds it, a float or a whole number.
std::string valueText(double value, bool isFloat)
{
    // A value shown as whole came from an integer field, so the cast to long long drops no
    // fraction.
    return isFloat ? platform::toText(static_cast<float>(value)) : platform::toText(static_cast<long long>(value));
}

}  // namespace

// Up to the array's eight codes are kept in the order given; any code after the eighth is not
// stored, so holds never matches it.
FieldCodes::FieldCodes(std::initializer_list<int> codes)
{
    for (const int code : codes) {
        if (count_ < codes_.size())
            codes_[count_++] = code;
    }
}

bool FieldCodes::holds(double value) const
{
    // Only the first count_ codes are compared, so the array's unused zero slots never make 0 a
    // held code.
    return std::any_of(codes_.begin(), codes_.begin() + static_cast<std::ptrdiff_t>(count_),
                       [value](int code) { return value == code; });
}

bool onMapColumn(const World& world, double column) { return wholeWithin(column, 0, world.mapWidth - 1); }
bool onMapRow(const World& world, double row) { return wholeWithin(row, 0, world.mapHeight - 1); }
// -1 stands for no cell; any other value must be a whole column of this map, 0..width-1.
bool onMapColumnOrNone(const World& world, double column) { return column == -1 || onMapColumn(world, column); }
bool onMapRowOrNone(const World& world, double row) { return row == -1 || onMapRow(world, row); }

// Unlike a cell index, a point may lie on the far edge: on a map 100 cells wide, x may be anything
// from 0 up to 100 * kCellSize, that bound included.
bool onMapX(const World& world, double x) { return x >= 0 && x <= world.mapWidth * kCellSize; }
bool onMapY(const World& world, double y) { return y >= 0 && y <= world.mapHeight * kCellSize; }

// The margin is a whole breadth of the map along the axis times kMarginInMapBreadths, in world
// units.
double marginBeyondMapX(const World& world) { return world.mapWidth * kCellSize * kMarginInMapBreadths; }
double marginBeyondMapY(const World& world) { return world.mapHeight * kCellSize * kMarginInMapBreadths; }

CoordinateSpan spanNearMapX(const World& world, double margin)
{
    return {-margin, world.mapWidth * kCellSize + margin};
}

CoordinateSpan spanNearMapY(const World& world, double margin)
{
    return {-margin, world.mapHeight * kCellSize + margin};
}

bool nearMapX(const World& world, double x) { return spanNearMapX(world, marginBeyondMapX(world)).holds(x); }
bool nearMapY(const World& world, double y) { return spanNearMapY(world, marginBeyondMapY(world)).holds(y); }

bool withinReachOfMap(const World& world, double distance)
{
    // Widening each side by a margin of m breadths at both ends scales both sides by 1 + 2m, so
    // the enlarged diagonal is (1 + 2m) times the map's. With m = 1 a distance may reach three map
    // diagonals.
    const double diagonal = std::hypot(world.mapWidth * kCellSize, world.mapHeight * kCellSize);
    return distance >= 0 && distance <= (1 + 2 * kMarginInMapBreadths) * diagonal;
}

double fastestGroundFactor(const World& world)
{
    // Starting at 1.0 keeps the bound at least 1 even when the table is empty or every factor is
    // below 1.
    double fastest = 1.0;
    for (const auto& factors : world.terrainTypes.effectiveSpeedFactor) {
        for (const float factor : factors)
            fastest = std::max(fastest, static_cast<double>(factor));
    }
    return fastest;
}

bool isGroundSpeedFactor(const World& world, double factor) { return factor >= 0 && factor <= fastestGroundFactor(world); }

bool isRoundSpeed(const World& world, double metresPerSecond)
{
    // Empty ammunition slots are skipped; with no records at all only a speed of 0 passes.
    double fastest = 0.0;
    for (const auto& ammunition : world.ammunition) {
        if (ammunition)
            fastest = std::max(fastest, static_cast<double>(ammunition->tracerAvgSpeed));
    }
    return metresPerSecond >= 0 && metresPerSecond <= fastest;
}

bool isRoundSpeedPx(const World& world, double unitsPerSecond)
{
    // Dividing by kSpeedRounding loosens the bound: a speed up to 1.001 times the fastest round's
    // passes.
    return isRoundSpeed(world, unitsPerSecond / kWorldUnitsPerMetreD / kSpeedRounding);
}

// The map's width itself is allowed, as the edge one past the last column.
bool withinMapWidth(const World& world, double column) { return wholeWithin(column, 0, world.mapWidth); }
bool withinMapHeight(const World& world, double row) { return wholeWithin(row, 0, world.mapHeight); }

bool withinMapCells(const World& world, double cells)
{
    // Not held to whole numbers: a radius in cells may be fractional.
    return cells >= 0 && cells <= std::max(world.mapWidth, world.mapHeight);
}

bool withinMapArea(const World& world, double count)
{
    // The product is taken in double, so a large map's area cannot overflow an int.
    return wholeWithin(count, 0, static_cast<double>(world.mapWidth) * world.mapHeight);
}

bool isSightHeight(const World& world, double metres)
{
    const auto& heights = world.terrainTypes.objectHeight;
    // Two metres is the floor: if the table's tallest height is 12, values 0..12 pass, and if
    // every height is below 2, values 0..2 pass.
    const int tallest = std::max(2, *std::max_element(heights.begin(), heights.end()));
    return wholeWithin(metres, 0, tallest);
}

bool isUnitTypeId(const World& world, double id) { return namesRecord(world.unitTypes, id); }
bool isAircraftTypeId(const World& world, double id) { return namesRecord(world.aircraftTypes, id); }
bool isFlightTemplateId(const World& world, double id) { return namesRecord(world.flightTemplates, id); }
bool isFormationTemplateId(const World& world, double id) { return namesRecord(world.formationTemplates, id); }
bool isArmyId(const World& world, double id) { return namesRecord(world.armies, id); }
bool isWeaponIdOrNone(const World& world, double id) { return id == 0 || namesRecord(world.weaponTypes, id); }
bool keptForTheFile(const World&, double) { return true; }
bool isGivenId(const World& world, double id) { return wholeWithin(id, 1, world.lastId); }
bool isObjectiveNumber(const World& world, double number) { return wholeWithin(number, 1, world.objectiveCount); }
bool isObjectiveNumberOrNone(const World& world, double number) { return number == 0 || isObjectiveNumber(world, number); }

// Without a type, data_ stays null, so requireOfType and typeFault refuse as a damaged record.
SavedFieldCheck::SavedFieldCheck(const World& world, std::string file, std::string record)
    : world_(world), file_(std::move(file)), record_(std::move(record))
{
}

SavedFieldCheck::SavedFieldCheck(const World& world, std::string file, std::string record, const char* data,
                                 const std::string& typeName, int typeId)
    : world_(world), file_(std::move(file)), record_(std::move(record)), data_(data), typeName_(&typeName),
      typeId_(typeId)
{
}

void SavedFieldCheck::require(bool holds, const std::string& what) const
{
    if (!holds)
        savedBattleFault(file_, record_ + " " + what);
}

bool SavedFieldCheck::isCellOfAnyMap(double cell, ClampedOntoMap onto) const
{
    // A map read from a file may be larger than any the game makes; its own cells stand.
    const int side = std::max(kLargestMapSide, onto.row ? world_.mapHeight : world_.mapWidth);
    return wholeWithin(cell, 0, side - 1);
}

double SavedFieldCheck::lastCell(ClampedOntoMap onto) const
{
    // Clamped at 0 so a map with no cells gives a last cell of 0, not -1. On a map 64 cells wide,
    // a column of 100 that passes isCellOfAnyMap becomes 63.
    return std::max((onto.row ? world_.mapHeight : world_.mapWidth) - 1, 0);
}

void SavedFieldCheck::fault(const char* name, double value, bool isFloat) const
{
    // The message reads "<record> has <name> <value>".
    savedBattleFault(file_, platform::format("%1 has %2 %3", record_, name, valueText(value, isFloat)));
}

void SavedFieldCheck::requireOfType(bool holds, const std::string& what) const
{
    if (holds)
        return;
    // A record checked without its type is told as a damaged one.
    if (!data_)
        require(holds, what);
    // The message is "<record> (<type name>, <data> type <id>) <what>".
    databaseChangedFault(data_, recordWithType() + " " + what);
}

std::string SavedFieldCheck::recordWithType() const
{
    return platform::format("%1 (%2, %3 type %4)", record_, *typeName_, data_, typeId_);
}

void SavedFieldCheck::typeFault(const char* name, double value, bool isFloat, const TypeValue& allowed) const
{
    // A record checked without its type is told as a damaged one.
    if (!data_)
        fault(name, value, isFloat);
    const std::string low = valueText(allowed.low, isFloat);
    const std::string high = valueText(allowed.high, isFloat);
    // An allowed range 5..5 is told as "5", 0..40 as "at most 40", and 10..40 as "10 to 40".
    const std::string given = allowed.low == allowed.high ? low
                              : allowed.low == 0.0        ? "at most " + high
                                                          : platform::format("%1 to %2", low, high);
    databaseChangedFault(data_, platform::format("%1 has %2 %3, where its type now gives %4", recordWithType(), name,
                                                 valueText(value, isFloat), given));
}

void SavedFieldCheck::unnamedFault(double value, bool isFloat) const
{
    // place_ is raised before each field's check, so it is the 1-based place of the field that
    // failed.
    savedBattleFault(file_,
                     platform::format("%1 holds %2 in its field %3", record_, valueText(value, isFloat), place_));
}
