// The eight database documents opened, and every database loaded after the ones its costs read.
#include "database/databases.h"

#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/era.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "shell/world.h"

void openDatabaseDocuments(World& world)
{
    auto open = [](const char* file) { return platform::ResourceDocument(file); };
    world.aircraftResources = open("data/xml/aircraft.xml");
    world.ammunitionResources = open("data/xml/ammunition.xml");
    world.armiesResources = open("data/xml/armies.xml");
    world.erasResources = open("data/xml/eras.xml");
    world.flightsResources = open("data/xml/flights.xml");
    world.formationsResources = open("data/xml/formations.xml");
    world.unitsResources = open("data/xml/units.xml");
    world.weaponsResources = open("data/xml/weapons.xml");
}

void loadDatabases(World& world)
{
    loadEras(world);
    const DatabaseDate defaultDate = readDefaultDate(world);
    world.setScenarioDate(-1, defaultDate.year, defaultDate.month);

    loadAmmunitionTypes(world);
    loadWeaponTypes(world);
    loadUnitTypes(world);
    loadAircraftTypes(world);
    loadFormationTemplates(world);
    loadFlightTemplates(world);
    loadArmies(world);
}
