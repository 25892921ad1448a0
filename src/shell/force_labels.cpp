// The formation letters, and the group-type orders in which the force set-up creates formations.
#include "shell/force_labels.h"

#include "database/database_words.h"
#include "shell/world.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Zeroes all 50 slots first, so every slot after the listed group types reads 0; the list must
// hold at most 50 values, since std::copy writes past nothing it is not given room for.
void fillOrder(std::array<int, 50>& order, std::initializer_list<int> groupTypes)
{
    order.fill(0);
    std::copy(groupTypes.begin(), groupTypes.end(), order.begin());
}

}  // namespace

void fillFormationLetters(World& world)
{
    // Entry i is the single character 'A' + i: index 0 gives "A" and index 2 gives "C". The
    // table's size sets how many letters are made.
    for (std::size_t i = 0; i < world.formationLetters.size(); ++i)
        world.formationLetters[i] = std::string(1, static_cast<char>('A' + i));
}

void fillGroupTypeOrders(World& world)
{
    // The player's order begins with the headquarters and reconnaissance types.
    fillOrder(world.groupTypeOrder,
              {GROUPTYPE_HQ_INF, GROUPTYPE_HQ_MECH, GROUPTYPE_HQ_TANK, GROUPTYPE_RECON_MECH, GROUPTYPE_RECON_INF,
               GROUPTYPE_INF_FOOT, GROUPTYPE_INF_MECH, GROUPTYPE_TANK, GROUPTYPE_AT_MOBILE, GROUPTYPE_AA_MOBILE,
               GROUPTYPE_AT_STATIC, GROUPTYPE_AA_STATIC, GROUPTYPE_MORTAR_MOBILE, GROUPTYPE_MORTAR_INF,
               GROUPTYPE_MORTAR_STATIC, GROUPTYPE_SUPPORT});
    // Both lists hold the same 16 group types in different orders, and their other 34 slots stay
    // 0. The computer's order starts with foot infantry and tanks and puts reconnaissance last.
    fillOrder(world.groupTypeOrderAi,
              {GROUPTYPE_INF_FOOT, GROUPTYPE_TANK, GROUPTYPE_INF_MECH, GROUPTYPE_AT_MOBILE, GROUPTYPE_HQ_TANK,
               GROUPTYPE_HQ_MECH, GROUPTYPE_AT_STATIC, GROUPTYPE_SUPPORT, GROUPTYPE_AA_MOBILE, GROUPTYPE_HQ_INF,
               GROUPTYPE_AA_STATIC, GROUPTYPE_MORTAR_MOBILE, GROUPTYPE_MORTAR_INF, GROUPTYPE_MORTAR_STATIC,
               GROUPTYPE_RECON_MECH, GROUPTYPE_RECON_INF});
}
