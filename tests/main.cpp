// The test program's entry: no display, no sound device, headless mode, then every test.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests never need a display or a sound device, also when run by hand.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);  // OpenAL Soft's silent backend, for tests that open it
    setenv("KORVANTH_HEADLESS", "1", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
