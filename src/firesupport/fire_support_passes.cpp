// The fire support's steps of the battle frame: fire missions, warnings and shells.
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "screen/gui_helpers.h"
#include "shell/world.h"

void World::updateFireMissions()
{
    // A mission that ends while the panel shows it takes its controls along, and ends the
    // choice of a target it was waiting for.
    updateBattleObjects(
        fireMissions, [this](FireMission& mission) { return mission.update(dtGame, *this); },
        [this](FireMission& mission) {
            if (mission.selected) {
                hideFireMissionDetails();
                hideFireMissionCancel();
                if (fireSupportPanelOpen == 2)
                    closeAllTools();
            }
            returnMissionTubes(*this, mission);
        });
    updateBattleObjects(
        aiFireMissions, [this](FireMission& mission) { return mission.update(dtGame, *this); },
        [this](FireMission& mission) { returnMissionTubes(*this, mission); });
}

void World::updateArtilleryWarnings()
{
    updateBattleObjects(artilleryWarnings,
                        [this](ArtilleryWarning& warning) { return warning.update(dtReal, dtGame, *this); });
}

void World::updateArtilleryShells()
{
    updateBattleObjects(artilleryShells, [this](ArtilleryShell& shell) { return shell.update(dtGame, *this); });
}
