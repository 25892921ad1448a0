// The aim timers of a unit's or an aircraft's weapon slots.
#pragma once

#include "database/weapon_type.h"
#include "platform/random.h"

#include <array>
#include <cstddef>
#include <memory>

// Restarts the aim timer of the slot, or of every slot for -1, that holds a weapon: the
// weapon's aim delay and a random part of a second, drawn slot by slot.
template <std::size_t N>
void restartAimTimers(const std::array<std::unique_ptr<WeaponType>, N>& weapons, std::array<float, N>& aimTimer,
                      int slot)
{
    for (int k = 0; k < static_cast<int>(N); ++k) {
        const auto s = static_cast<std::size_t>(k);
        if ((slot != -1 && k != slot) || !weapons[s])
            continue;
        aimTimer[s] = weapons[s]->aimDelay + static_cast<float>(platform::rand() % 1000) / 1000.0f;
    }
}
