// The training and morale a new unit or aircraft starts a battle with.
#pragma once

// A random whole number of -4..4: the magnitude first, its sign from the next draw.
float smallSignedDraw();

struct CrewQuality {
    float training = 0.0f;
    float morale = 0.0f;
};

// The values of the army and its formation or flight, held to 0..100, each with a small
// personal difference drawn (training first), held to 1..100.
CrewQuality drawCrewQuality(float trained, float spirit);
