#pragma once

#include "database/era.h"
#include "platform/resource_document.h"

#include <array>
#include <memory>

class AircraftType;
class AmmunitionType;
class ArtilleryShell;
class Army;
class FlightTemplate;
class FormationTemplate;
class UnitType;
class WeaponType;

// The one game object. It owns every piece of state of the program; there is exactly one,
// it lives until the process ends, and every operation is either a member of it or
// receives it. Members are grouped by the subsystem that owns them; each group's
// functions are defined in that subsystem's folder.

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Test support -------------------------------------------------------------
    // Headless: no window and no audio device; drawing goes to an off-screen surface and
    // waits that only a player could watch (the 8 s of a fatal error) are skipped.
    bool headless = false;

    // ---- Resource documents (shell) -------------------------------------------------
    platform::ResourceDocument resources;          // data/graphics/resources.xml
    platform::ResourceDocument customResources;    // data/graphics/resources_custom.xml (army flags)
    platform::ResourceDocument aircraftResources;  // the databases of data/xml
    platform::ResourceDocument ammunitionResources;
    platform::ResourceDocument armiesResources;
    platform::ResourceDocument erasResources;
    platform::ResourceDocument flightsResources;
    platform::ResourceDocument formationsResources;
    platform::ResourceDocument unitsResources;
    platform::ResourceDocument weaponsResources;

    // ---- Database tables (database) -------------------------------------------------
    // Indexed by record id; slot 0 stays empty, slots without a record stay null.
    std::array<std::unique_ptr<AmmunitionType>, 3000> ammunition;
    std::array<std::unique_ptr<WeaponType>, 3000> weaponTypes;
    std::array<std::unique_ptr<UnitType>, 5000> unitTypes;
    std::array<std::unique_ptr<AircraftType>, 5000> aircraftTypes;
    std::array<std::unique_ptr<FormationTemplate>, 5000> formationTemplates;
    std::array<std::unique_ptr<FlightTemplate>, 1000> flightTemplates;
    std::array<std::unique_ptr<Army>, 50> armies;                // army ids 1..49
    std::array<Era, kEraSlots> eras;                              // era N of eras.xml is record N - 1
    std::array<std::unique_ptr<ArtilleryShell>, 14> shellPrototypes;  // one per shell kind

    // ---- Scenario date and era constants (database, menus) --------------------------
    // Stores the date and copies the constants of an era (given, or with -1 the era of
    // the date) into the members below.
    void setScenarioDate(int era, int year, int month);
    int year = 0;
    int month = 0;
    float artilleryTRPRadius = 0.0f;
    float artilleryAdjustRadius = 0.0f;
    float HQRadiusInfantry = 0.0f;
    float HQRadiusVehicle = 0.0f;
    float infantryVulnerability = 0.0f;
    float thermalImagingMinRange = 0.0f;
    float unknownArmorKE = 0.0f;
    float unknownArmorCE = 0.0f;
    float planeDelay = 0.0f;
    int planeDelayRandom = 0;
    float heloDelay = 0.0f;
    float planeCASRadius = 0.0f;
    float planeSEADRadius = 0.0f;

    // ---- Label tables (shell) -------------------------------------------------------

    // ---- Display and GUI (shell, screen) --------------------------------------------

    // ---- Game flow and clocks (shell) -----------------------------------------------

    // ---- Scenario settings (shell, menus) -------------------------------------------

    // ---- Map grid and layers (terrain) ----------------------------------------------

    // ---- View (shell) ---------------------------------------------------------------

    // ---- Input, tools and display toggles (screen) ----------------------------------

    // ---- Menu screens (menus) -------------------------------------------------------

    // ---- Forces and fire support stocks (menus, firesupport) ------------------------

    // ---- Battle containers and id counters (shell) ----------------------------------

    // ---- Computer opponent (formations) ---------------------------------------------

    // ---- Victory (simulation) -------------------------------------------------------

    // ---- Messages (screen) ----------------------------------------------------------

    // ---- Sound (screen) -------------------------------------------------------------
};
