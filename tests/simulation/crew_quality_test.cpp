// Tests of the training and morale a new unit or aircraft starts with.
#include "simulation/crew_quality.h"

#include "platform/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(CrewQuality, TheSmallDrawCoversMinusFourToFour)
{
    platform::srand(7);
    std::set<float> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(smallSignedDraw());
    EXPECT_EQ(seen, (std::set<float>{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
}

// The values are held to 0..100 before the draw and to 1..100 after it.
TEST(CrewQuality, ValuesStayWithinTheirRangesAroundTheDraw)
{
    struct Case {
        float trained, spirit;
        float lowestTraining, highestTraining, lowestMorale, highestMorale;
    };
    for (const Case& c : {Case{50, 60, 46, 54, 56, 64}, Case{250, -30, 96, 100, 1, 4}, Case{-10, 103, 1, 4, 96, 100}}) {
        platform::srand(11);
        for (int i = 0; i < 200; ++i) {
            const CrewQuality drawn = drawCrewQuality(c.trained, c.spirit);
            EXPECT_GE(drawn.training, c.lowestTraining) << c.trained;
            EXPECT_LE(drawn.training, c.highestTraining) << c.trained;
            EXPECT_GE(drawn.morale, c.lowestMorale) << c.spirit;
            EXPECT_LE(drawn.morale, c.highestMorale) << c.spirit;
        }
    }
}

// The training's draw comes first: the same two draws as by hand.
TEST(CrewQuality, TrainingDrawsBeforeMorale)
{
    platform::srand(3);
    const float first = smallSignedDraw();
    const float second = smallSignedDraw();
    platform::srand(3);
    const CrewQuality drawn = drawCrewQuality(50.0f, 50.0f);
    EXPECT_FLOAT_EQ(drawn.training, 50.0f + first);
    EXPECT_FLOAT_EQ(drawn.morale, 50.0f + second);
}

}  // namespace
