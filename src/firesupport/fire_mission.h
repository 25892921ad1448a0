#pragma once

// One artillery fire mission of a side. Owned by World::fireMissions (the computer
// opponent's by World::aiFireMissions). Its firing belongs to the fire-support code; so far
// a mission holds its side and the tubes it has taken from its side's stock, which return
// to the stock when it ends.
class FireMission {
public:
    FireMission(int id, int side, int tubes);
    FireMission() = default;

    bool update(float) { return true; }

    int id = 0;
    int side = 0;
    int tubes = 0;
    bool selected = false;  // chosen in the fire-support panel's list

    template <class A>
    void fields(A& a)
    {
        a.field(id);
        a.field(side);
        a.field(tubes);
    }
};
