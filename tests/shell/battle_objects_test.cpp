// Tests of the battle objects' containers: the end of life in a frame, its hook, the lifetimes of short-lived objects, and recycled objects.
#include "shell/battle_objects.h"

#include "screen/map_ping.h"
#include "screen/sound_event.h"
#include "screen/sprite_effect.h"
#include "shell/world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts its deletions, so that a test sees an ended object really go.
struct Probe {
    Probe(int id, int lifetime, std::string& deleted) : id(id), lifetime(lifetime), deleted(deleted) {}
    ~Probe() { deleted += std::to_string(id); }
    bool update() { return --lifetime > 0; }

    int id;
    int lifetime;
    std::string& deleted;
};

template <class Container>
void fill(Container& objects, std::string& deleted, std::initializer_list<int> lifetimes)
{
    int id = 1;
    for (const int lifetime : lifetimes)
        objects.push_back(std::make_unique<Probe>(id++, lifetime, deleted));
}

template <class Container>
std::string ids(const Container& objects)
{
    std::string text;
    for (const auto& object : objects)
        text += std::to_string(object->id);
    return text;
}

template <class Container>
class EndOfLife : public testing::Test {};

using Containers = testing::Types<BattleList<Probe>, BattleVector<Probe>>;
TYPED_TEST_SUITE(EndOfLife, Containers);

}  // namespace

// Neighbours that end in the same frame must both go: the walk resumes after each erase.
TYPED_TEST(EndOfLife, FinishedObjectsAreDeletedAndErasedInOrder)
{
    std::string deleted;
    std::string ended;
    {
        TypeParam objects;
        fill(objects, deleted, {1, 1, 3, 1, 2});
        updateBattleObjects(
            objects, [](Probe& probe) { return probe.update(); },
            [&](Probe& probe) { ended += std::to_string(probe.id); });
        EXPECT_EQ(ids(objects), "35");
        EXPECT_EQ(ended, "124");
        EXPECT_EQ(deleted, "124");

        updateBattleObjects(objects, [](Probe& probe) { return probe.update(); });
        EXPECT_EQ(ids(objects), "3");
        EXPECT_EQ(deleted, "1245");
    }
    EXPECT_EQ(deleted, "12453");
}

// The end hook sees the object before it is deleted (a cell clears its link to it there).
TEST(EndOfLifeHook, RunsWhileTheObjectStillExists)
{
    std::string deleted;
    BattleList<Probe> objects;
    fill(objects, deleted, {1});
    std::string seenAtEnd;
    updateBattleObjects(
        objects, [](Probe& probe) { return probe.update(); },
        [&](Probe& probe) { seenAtEnd = std::to_string(probe.id) + "/" + deleted; });
    EXPECT_EQ(seenAtEnd, "1/");
    EXPECT_TRUE(objects.empty());
}

// Real lifetimes of the short-lived screen objects under the same rule.
TEST(EndOfLifeLifetimes, PingsEffectsAndSoundsRunOut)
{
    BattleList<MapPing> pings;
    pings.push_back(std::make_unique<MapPing>(255, 255, 0, 3.0f, 4.0f));
    int frames = 0;
    while (!pings.empty() && frames < 1000) {
        updateBattleObjects(pings, [](MapPing& ping) { return ping.update(0.5f); });
        ++frames;
    }
    EXPECT_EQ(frames, 8);  // 4 s of running battle

    BattleList<SpriteEffect> effects;
    effects.push_back(std::make_unique<SpriteEffect>(16, 10.0f, 10.0f, 1.0f, 1.0f));
    frames = 0;
    while (!effects.empty() && frames < 1000) {
        updateBattleObjects(effects, [](SpriteEffect& effect) { return effect.update(0.01f); });
        ++frames;
    }
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 1000);

    // A sound event that has no sound of its own ends at its first update.
    World world;
    BattleList<SoundEvent> sounds;
    sounds.push_back(std::make_unique<SoundEvent>(world, 0.0f, 0.0f, -3.2f, SOUND_EVENT_HE));
    updateBattleObjects(sounds, [](SoundEvent& sound) { return sound.isPlaying(0.016f); });
    EXPECT_TRUE(sounds.empty());
}

// Short-lived effects keep their finished objects for the next ones: the walk still ends
// neighbours in one frame and keeps the order of the rest, and a new effect takes a
// spare object (the same one, nothing allocated) with all of its own start values.
TEST(RecycledObjects, FinishedOnesAreReusedWithFreshValues)
{
    std::string deleted;
    BattleList<Probe> objects;
    BattleList<Probe> spare;
    fill(objects, deleted, {1, 1, 3, 1, 2});
    updateRecycledObjects(objects, spare, [](Probe& probe) { return probe.update(); });
    EXPECT_EQ(ids(objects), "35");
    EXPECT_EQ(ids(spare), "124");
    EXPECT_EQ(deleted, "");

    BattleList<SpriteEffect> effects;
    BattleList<SpriteEffect> spareEffects;
    addRecycledObject(effects, spareEffects, 16, 10.0f, 10.0f, 1.0f, 1.0f);
    const SpriteEffect* first = effects.front().get();
    for (int frame = 0; frame < 1000 && !effects.empty(); ++frame)
        updateRecycledObjects(effects, spareEffects, [](SpriteEffect& effect) { return effect.update(0.01f); });
    ASSERT_TRUE(effects.empty());
    ASSERT_EQ(spareEffects.size(), 1u);

    addRecycledObject(effects, spareEffects, 16, 20.0f, 30.0f, 1.0f, 1.0f);
    EXPECT_TRUE(spareEffects.empty());
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.front().get(), first);
    const SpriteEffect fresh(16, 20.0f, 30.0f, 1.0f, 1.0f);
    EXPECT_EQ(effects.front()->x, 20.0f);
    EXPECT_EQ(effects.front()->y, 30.0f);
    EXPECT_EQ(effects.front()->alpha, fresh.alpha);
    EXPECT_EQ(effects.front()->scale, fresh.scale);
    EXPECT_EQ(effects.front()->fading, fresh.fading);
}
