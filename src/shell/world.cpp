#include "shell/world.h"

// The owned records must be complete where the World is built and destroyed.
#include "database/aircraft_type.h"
#include "database/ammunition_type.h"
#include "database/army.h"
#include "database/flight_template.h"
#include "database/formation_template.h"
#include "database/unit_type.h"
#include "database/weapon_type.h"
#include "firesupport/artillery_shell.h"

World::World() = default;
World::~World() = default;
