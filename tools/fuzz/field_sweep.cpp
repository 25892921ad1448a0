// Runs the field-damage target over every saved field of each kind of record and its range: field_sweep [--shard I/N] [--from K] [--play NORMAL,FAST] [--findings DIR] [--list 1] [--describe INPUT] [--fields TEXT].
#include "battle_oracle.h"
#include "field_damage.h"
#include "fuzz_inputs.h"
#include "tool_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Filled by parse. An input at index i runs only when i modulo shards equals shard. Indices below
// from are skipped. The defaults run every input, from the first, into the folder "findings".
struct Options {
    int shard = 0;
    int shards = 1;
    std::size_t from = 0;
    fuzz::PlayOn playOn;
    std::string findings = "findings";
    bool list = false;  // each input and the field it damages, nothing run
    std::string describe;  // an input of the target, whose field is named, nothing run
    std::string fields;    // only the fields whose description holds this text
};

// readOptions hands each option name and its text to the lambda; an unknown name or an unreadable
// value returns false, which main answers with the usage and exit status 2.
bool parse(int argc, char** argv, Options& options)
{
    return readOptions(argc, argv, [&options](const std::string& name, const char* value) {
        if (name == "--shard")
            return std::sscanf(value, "%d/%d", &options.shard, &options.shards) == 2 && options.shards > 0 &&
                   options.shard >= 0 && options.shard < options.shards;
        if (name == "--from") {
            // strtoull gives 0 for text that holds no number, so such a value starts at the first
            // input.
            options.from = std::strtoull(value, nullptr, 10);
            return true;
        }
        // The normal and then the fast seconds of play after each resume, handed to setPlayOn.
        if (name == "--play")
            return std::sscanf(value, "%f,%f", &options.playOn.normalSeconds, &options.playOn.fastSeconds) == 2;
        if (name == "--fields")
            options.fields = value;
        else if (name == "--describe")
            options.describe = value;
        else if (name == "--list")
            options.list = std::string(value) == "1";
        else if (name == "--findings")
            options.findings = value;
        else
            return false;
        return true;
    });
}

// Each byte becomes two lowercase hex digits, so ten bytes give twenty characters; this names the
// input both in the output and in its findings file.
std::string hexOf(const std::uint8_t (&bytes)[10])
{
    std::string text;
    char digits[3];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: field_sweep [--shard I/N] [--from K] [--play NORMAL,FAST] [--findings DIR] [--list 1] [--describe INPUT] [--fields TEXT]\n");
        return 2;
    }
    // Both paths are made absolute before the working folder is entered, so relative paths resolve
    // against the folder the tool was started in.
    options.findings = std::filesystem::absolute(options.findings).string();
    if (!options.describe.empty())
        options.describe = std::filesystem::absolute(options.describe).string();
    std::filesystem::create_directories(options.findings);
    fuzz::enterWorkingFolder(KORVANTH_SOURCE_DIR);
    fuzz::setPlayOn(options.playOn);
    const fuzz::Target& target = *fuzz::findTarget("battle_field");
    if (!options.describe.empty()) {
        std::uint8_t bytes[10] = {};
        // A file shorter than ten bytes leaves the rest at 0, as fieldDamageFrom treats missing
        // bytes.
        std::ifstream(options.describe, std::ios::binary).read(reinterpret_cast<char*>(bytes), sizeof bytes);
        std::printf("%s\n", fuzz::describeFieldDamages({fuzz::fieldDamageFrom(bytes, sizeof bytes)}).front().c_str());
        fuzz::leaveWorkingFolder();
        return 0;
    }
    std::vector<fuzz::FieldDamage> damages = fuzz::fieldSweepDamages();
    // The filter keeps order. The indices printed later, and those counted by --from and --shard,
    // are positions in the filtered list.
    if (!options.fields.empty()) {
        const std::vector<std::string> descriptions = fuzz::describeFieldDamages(damages);
        std::vector<fuzz::FieldDamage> chosen;
        for (std::size_t i = 0; i < damages.size(); ++i) {
            if (descriptions[i].find(options.fields) != std::string::npos)
                chosen.push_back(damages[i]);
        }
        damages = std::move(chosen);
    }
    if (options.list) {
        const std::vector<std::string> descriptions = fuzz::describeFieldDamages(damages);
        for (std::size_t i = 0; i < damages.size(); ++i) {
            std::uint8_t bytes[10];
            fuzz::writeFieldDamage(damages[i], bytes);
            std::printf("%zu field-%s: %s\n", i, hexOf(bytes).c_str(), descriptions[i].c_str());
        }
        fuzz::leaveWorkingFolder();
        return 0;
    }
    // The distinct group and place pairs tried, counted only for the closing summary.
    std::set<std::pair<int, std::uint32_t>> fields;
    int tried = 0;
    int found = 0;
    // --from and --shard combine: with from 5 and shard 1 of 2, the inputs tried are 5, 7, 9 and
    // so on.
    for (std::size_t i = options.from; i < damages.size(); ++i) {
        if (static_cast<int>(i % static_cast<std::size_t>(options.shards)) != options.shard)
            continue;
        std::uint8_t bytes[10];
        fuzz::writeFieldDamage(damages[i], bytes);
        fields.emplace(damages[i].group, damages[i].place);
        ++tried;
        // Only a BrokenBattle counts as a finding; any other exception leaves main.
        try {
            target.run(bytes, sizeof bytes);
        } catch (const fuzz::BrokenBattle& broken) {
            ++found;
            std::printf("finding %zu field-%s: %s\n", i, hexOf(bytes).c_str(), broken.what());
            // The file holds the ten input bytes, named by their hex, so the same input found
            // again overwrites its own file.
            std::ofstream(options.findings + "/field-" + hexOf(bytes), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
        }
        // Progress goes to stderr after every 200th input tried, keeping stdout for findings and
        // the summary.
        if (tried % 200 == 0)
            std::fprintf(stderr, "%zu of %zu (%d tried, %d findings)\n", i, damages.size(), tried, found);
        std::fflush(stdout);
    }
    std::printf("%d inputs over %zu fields tried (of %zu inputs in all), %d findings\n", tried, fields.size(),
                damages.size(), found);
    fuzz::leaveWorkingFolder();
    // Exit status 1 when any finding was made, 0 otherwise.
    return found > 0 ? 1 : 0;
}
