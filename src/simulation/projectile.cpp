#include "simulation/projectile.h"

Projectile::Projectile(float x, float y, std::string ammunitionName)
    : x(x), y(y), ammunitionName(std::move(ammunitionName))
{
}
