#pragma once

class MenuPurchase;

// Buys a whole force for the side being purchased, as a player could have bought it by
// hand on the same screen: round after round, each tab Recon .. Air takes one entry at
// random among those the purchase rules admit, until a round takes nothing; what is
// left of the artillery budget then buys artillery packages. The caller finishes the
// side as "Done" does.
void autoSelectForces(MenuPurchase& purchase);
