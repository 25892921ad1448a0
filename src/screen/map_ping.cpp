#include "screen/map_ping.h"

MapPing::MapPing(int red, int green, int blue, float x, float y, float radius, float alpha)
    : red(red), green(green), blue(blue), x(x), y(y), radius(radius), alpha(alpha)
{
}

bool MapPing::update(float dt)
{
    radius += 10.0f * dt;
    alpha -= 0.25f * dt;
    if (alpha < 0.0f)
        alpha = 0.0f;
    return alpha != 0.0f;
}
