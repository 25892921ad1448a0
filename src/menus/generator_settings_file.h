// The scenario generator's settings in generator.cfg: the record, its reading and writing, and the Save and Load buttons.
#pragma once

class BattleGenerator;
class World;

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

// The scenario generator's settings outlast a run in ".\data\cfg\generator.cfg": one
// record of 128 raw little-endian bytes, without header: side A's and side B's army,
// then the generator's settings in their order, then its eight highlight flags. Only
// "Save Settings" writes it and only "Load Settings" reads it.

inline constexpr const char* kGeneratorSettingsFile = "data/cfg/generator.cfg";
inline constexpr int kGeneratorSettingsFileSize = 128;

// The generator's start values of every setting the record holds (its date: the one of
// eras.xml); the armies are left alone.
void setDefaultSettings(BattleGenerator& generator);

// The record, field by field.
void writeGeneratorSettings(BattleGenerator& generator, platform::BinaryWriter& out);
// A record of any other size than 128 bytes gives the start values of every field (the
// armies of eras.xml and setDefaultSettings); a field outside its range takes its own
// start value, and so do an army number that names no army or one not available at the
// date, a date in no era, and day-phase times out of order. The armies go straight into
// the World.
void readGeneratorSettings(BattleGenerator& generator, platform::BinaryReader& in);

// "Save Settings": a file that cannot be written is reported on the screen, with the file
// and why on standard error, and the previous one kept.
void onSaveGeneratorSettings(World& world);
// "Load Settings": reads the file when there is one, then re-applies the settings to the
// World in every case (which clears the highlights).
void onLoadGeneratorSettings(World& world);
