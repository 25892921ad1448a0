#pragma once

#include <list>
#include <memory>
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
