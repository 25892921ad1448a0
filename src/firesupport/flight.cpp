#include "firesupport/flight.h"

Flight::Flight(int templateId, int id, int side) : templateId(templateId), id(id), side(side) {}
