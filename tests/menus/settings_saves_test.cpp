// Tests of the settings files' saves that cannot be written: each tells its caller and says on standard error which file and why.
#include "menus/battle_generator.h"
#include "menus/generator_settings_file.h"
#include "menus/percentages_file.h"
#include "menus/preferences.h"
#include "platform/file_transaction.h"
#include "shell/display_mode_file.h"
#include "support/headless_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Every settings file, with a folder in its place or in its temporary file's place: the
// save fails (the generator says so on screen), one line on standard error says what is
// not saved, the file and the system's reason, and the folder is left as it is. A save
// that works says nothing.
TEST(SettingsSaves, ASettingsFileThatCannotBeWrittenIsNamedWithTheReason)
{
    HeadlessWorld headless;
    World& world = *headless.world;
    world.prepareMainLoop();
    BattleGenerator& generator = *world.battleGenerator;
    struct SettingsFile {
        std::string path;
        std::string notSaved;
        std::function<bool()> save;
    };
    const SettingsFile files[] = {
        {kPreferencesFile, "The preferences are not saved", [&] { return writePreferences(world); }},
        {kDisplayModeFile, "The display mode is not saved", [] { return writeDisplayModeIndex(2); }},
        {kPercentagesFile, "The force mix settings are not saved",
         [] { return writePercentagesFile(kPercentagesFile, {}); }},
        {kGeneratorSettingsFile, "The generator settings are not saved",
         [&] {
             onSaveGeneratorSettings(world);
             return generator.notice == "Settings saved.";
         }},
    };
    for (const SettingsFile& file : files) {
        testing::internal::CaptureStderr();
        EXPECT_TRUE(file.save()) << file.path;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << file.path;
        std::filesystem::remove(file.path);

        const std::string temporary = platform::temporaryPathFor(file.path);
        const struct {
            std::string folder;
            std::string failure;
        } blocked[] = {
            {file.path, temporary + " cannot be renamed to " + file.path + ": Is a directory"},
            {temporary, temporary + " cannot be written: Is a directory"},
        };
        for (const auto& [folder, failure] : blocked) {
            std::filesystem::create_directories(folder + "/kept");
            testing::internal::CaptureStderr();
            EXPECT_FALSE(file.save()) << folder;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), file.notSaved + ": " + failure + "\n") << folder;
            EXPECT_TRUE(std::filesystem::is_directory(folder + "/kept")) << folder;
            std::filesystem::remove_all(folder);
        }
    }
}

}  // namespace
