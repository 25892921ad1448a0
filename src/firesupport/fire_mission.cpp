#include "firesupport/fire_mission.h"

FireMission::FireMission(int id, int side, int tubes) : id(id), side(side), tubes(tubes) {}
