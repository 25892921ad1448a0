// The training and morale a new unit or aircraft starts a battle with.
#include "simulation/crew_quality.h"

#include "platform/random.h"

#include <algorithm>

float smallSignedDraw()
{
    const int magnitude = platform::rand() % 5;
    return static_cast<float>(platform::rand() % 2 == 1 ? -magnitude : magnitude);
}

CrewQuality drawCrewQuality(float trained, float spirit)
{
    trained = std::clamp(trained, 0.0f, 100.0f);
    spirit = std::clamp(spirit, 0.0f, 100.0f);
    const float trainingDraw = smallSignedDraw();
    const float moraleDraw = smallSignedDraw();
    return {std::clamp(trained + trainingDraw, 1.0f, 100.0f), std::clamp(spirit + moraleDraw, 1.0f, 100.0f)};
}
