#include "menus/auto_selection.h"

#include "menus/force_purchase.h"
#include "platform/random.h"

void autoSelectForces(MenuPurchase& purchase)
{
    for (bool picked = true; picked;) {
        picked = false;
        for (int tab = 0; tab < FORCE_CATEGORY_COUNT; ++tab) {
            purchase.selectTab(tab);
            const bool flights = purchase.listKind == PURCHASE_LIST_FLIGHTS;
            purchase.candidates.clear();
            for (const int entry : purchase.available) {
                if (purchase.canTakeEntry(entry, flights))
                    purchase.candidates.push_back(entry);
            }
            if (purchase.candidates.empty())
                continue;
            const std::size_t chosen = static_cast<std::size_t>(platform::rand()) % purchase.candidates.size();
            picked = purchase.takeEntry(purchase.candidates[chosen], flights) || picked;
        }
    }
    // Each package bought raises the spending; one that cannot be bought leaves it.
    for (int before = -1; purchase.spent() != before;) {
        before = purchase.spent();
        purchase.addArtillery();
    }
}
