#include "shell/world.h"

// The owned records must be complete where the World is built and destroyed.
#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "firesupport/aircraft.h"
#include "firesupport/artillery_shell.h"
#include "firesupport/artillery_warning.h"
#include "firesupport/fire_mission.h"
#include "firesupport/flight.h"
#include "firesupport/target_reference_point.h"
#include "formations/formation.h"
#include "formations/roster_formation.h"
#include "menus/battle_generator.h"
#include "menus/campaign_map.h"
#include "menus/force_mix.h"
#include "menus/force_purchase.h"
#include "menus/lighting_history.h"
#include "menus/map_choice.h"
#include "menus/menu_summary.h"
#include "menus/scenario_list.h"
#include "screen/cell_effect.h"
#include "screen/crater.h"
#include "screen/debug_line.h"
#include "screen/flare.h"
#include "screen/map_ping.h"
#include "screen/particle.h"
#include "screen/smoke_plume.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/world_ref.h"
#include "simulation/objective.h"
#include "simulation/obstacle.h"
#include "simulation/projectile.h"
#include "simulation/unit.h"

World::World() = default;

// Sound events release their sounds while the sound system, declared after them, is
// still there.
World::~World()
{
    sounds.clear();
}
