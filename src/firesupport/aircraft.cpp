#include "firesupport/aircraft.h"

#include "database/ammunition_type.h"
#include "database/weapon_type.h"

Aircraft::Aircraft(World&, int id, int aircraftTypeId, int side, Flight* flight)
    : id(id), aircraftTypeId(aircraftTypeId), side(side), flight(flight)
{
}

Aircraft::~Aircraft() = default;
