// Purchase costs of the data set's records, reckoned by the data tests on their own.
#pragma once

#include "data/data_set.h"

// Purchase costs of the data set's records by the game's cost rules, computed by the
// data tests on their own so that the prices of the data can be checked before (and
// independently of) the game's loaders. Ids are record ids (1-based).
class DatabaseCosts {
public:
    explicit DatabaseCosts(const DataSet& data);

    float ammunitionValue(long id) const;
    int unitTypeCost(long id) const;
    int aircraftTypeCost(long id) const;
    int formationCost(long id) const;
    int flightCost(long id) const;

    // The price the purchase screen asks for a template at an army's morale and training.
    static int templateValue(int cost, double moraleMod, double trainingMod, double morale,
                             double training);

private:
    const DataSet& data_;
};
