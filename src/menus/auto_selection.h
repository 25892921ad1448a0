// The computer's purchase of a whole force on the force purchase screen.
#pragma once

class MenuPurchase;

// Buys a whole force for the side being purchased, as a player could have bought it by
// hand on the same screen: obstacles, pillboxes and artillery by their shares of the
// budget, then sweeps over the tabs Recon .. Air, each taking one entry at random among
// those the composition rules admit (role, force type, HQs after their platoons, the
// Support tab's anti-aircraft, anti-tank and fire support parts, each tab's target),
// relaxing the rules once no sweep takes anything, and finally more artillery with what
// is left. The caller finishes the side as "Done" does.
void autoSelectForces(MenuPurchase& purchase);
