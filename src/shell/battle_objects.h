// The containers that own battle objects and the rules by which objects end and are reused.
#pragma once

#include <iterator>
#include <list>
#include <memory>
#include <utility>
#include <vector>

// The two kinds of container that own battle objects. A list keeps its order while
// objects are appended and erased during a walk; a vector is indexed by the objects'
// ids and is never shortened during a battle.
template <class T>
using BattleList = std::list<std::unique_ptr<T>>;
template <class T>
using BattleVector = std::vector<std::unique_ptr<T>>;

// The end-of-life rule of every battle object: walks the container from the front and
// calls update(object); an object whose update returns false is finished: ended(object)
// runs while it still exists (to clear a map cell's link to it, say), then the object
// is deleted and erased, and the walk goes on with the object that followed it.
template <class Container, class Update, class Ended>
void updateBattleObjects(Container& objects, Update&& update, Ended&& ended)
{
    for (auto it = objects.begin(); it != objects.end();) {
        if (update(**it)) {
            ++it;
            continue;
        }
        ended(**it);
        it = objects.erase(it);
    }
}

template <class Container, class Update>
void updateBattleObjects(Container& objects, Update&& update)
{
    updateBattleObjects(objects, update, [](auto&) {});
}

// The same rule for short-lived objects made many times a second (dust, smoke puffs,
// flashes, sounds, rounds in flight): a finished object is not deleted but kept in spare,
// node and all, for the next one to reuse, so a battle in full swing allocates nothing for
// them. ended(object) runs before the object goes to spare.
template <class T, class Update, class Ended>
void updateRecycledObjects(BattleList<T>& objects, BattleList<T>& spare, Update&& update, Ended&& ended)
{
    for (auto it = objects.begin(); it != objects.end();) {
        auto next = std::next(it);
        if (!update(**it)) {
            ended(**it);
            spare.splice(spare.end(), objects, it);
        }
        it = next;
    }
}

template <class T, class Update>
void updateRecycledObjects(BattleList<T>& objects, BattleList<T>& spare, Update&& update)
{
    updateRecycledObjects(objects, spare, update, [](auto&) {});
}

// Appends a new object made from the arguments, in a spare one when there is one, and
// returns it.
template <class T, class... Args>
T& addRecycledObject(BattleList<T>& objects, BattleList<T>& spare, Args&&... args)
{
    if (spare.empty()) {
        objects.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return *objects.back();
    }
    *spare.front() = T(std::forward<Args>(args)...);
    objects.splice(objects.end(), spare, spare.begin());
    return *objects.back();
}

// Puts spare objects by until spare holds count of them, so that a battle's first
// minutes allocate no more than its later ones.
template <class T>
void fillSpares(BattleList<T>& spare, std::size_t count)
{
    while (spare.size() < count)
        spare.push_back(std::make_unique<T>());
}
