// Aircraft records of the battle file: the fields in their order, the pictures and weapons rebuilt, the target links.
#include "firesupport/aircraft.h"

#include "database/aircraft_type.h"
#include "firesupport/aircraft_fields.h"
#include "platform/text.h"
#include "shell/saved_battle_io.h"
#include "shell/scenario_codes.h"
#include "shell/world.h"
#include "simulation/unit.h"
#include "terrain/map_grid.h"

// Writes the record in the order load reads it back: leading fields, the four tint channels, the
// sprite angle, the sprite kind, one angle per weapon sprite present, the main fields, then the
// replay count and its samples. Any change to this order needs the same change in load.
void Aircraft::save(platform::BinaryWriter& out)
{
    leadingFields(out);
    // With no icon sprite, white is written, so the record always holds four channels.
    const platform::Colorf tint = iconSprite ? iconSprite->getColor() : platform::Colorf::white();
    for (const float channel : {tint.r, tint.g, tint.b, tint.a})
        out.write(channel);
    // With no current sprite, the heading is written in the angle's place.
    out.write(currentSprite ? currentSprite->getAngle() : heading);
    // Only when the current sprite is the wreck sprite itself does the wreck kind get written. Any
    // other picture, or none, saves as the body.
    const bool wrecked = currentSprite != nullptr && currentSprite == wreckSprite.get();
    out.write(static_cast<std::int32_t>(wrecked ? AIRCRAFT_SPRITE_WRECK : AIRCRAFT_SPRITE_BODY));
    // Null weapon sprites write nothing. Load skips the null slots of the sprites it rebuilds from
    // the type, so the angles only line up when both sides have nulls in the same places.
    for (const SpritePtr& weaponSprite : weaponSprites) {
        if (weaponSprite)
            out.write(weaponSprite->getAngle());
    }
    mainFields(out);
    // The sample count goes ahead of the samples so that load can size the track before reading
    // them.
    out.write(static_cast<std::int32_t>(replayTrack.size()));
    for (ReplaySample& sample : replayTrack)
        sample.fields(out);
}

std::unique_ptr<Aircraft> Aircraft::load(platform::BinaryReader& in, World& world)
{
    auto aircraft = std::make_unique<Aircraft>();
    aircraft->leadingFields(in);
    platform::Colorf tint;
    for (float* channel : {&tint.r, &tint.g, &tint.b, &tint.a})
        in.read(*channel);
    const float spriteAngle = in.readOr(0.0f);
    const int spriteKind = in.readOr<std::int32_t>(0);
    // The place is one more than the number of aircraft already held. It names the record in
    // messages until the id has been read.
    const int place = static_cast<int>(world.aircraft.size()) + 1;
    const std::string inFile = recordInFile("aircraft", place);
    requireComplete(in, BATTLE_STATE_FILE, inFile);
    // The type gives the pictures, the weapons and so where the main fields begin: a type
    // the databases do not hold stops the read here, before the id is read, so the walk
    // names the aircraft by its place in the file.
    if (!isAircraftTypeId(world, aircraft->typeId)) {
        SavedFieldCheck check(world, BATTLE_STATE_FILE, inFile);
        aircraft->leadingFields(check);
    }
    const AircraftType& aircraftType = *aircraft->type(world);

    aircraft->buildSprites(world, aircraftType);
    aircraft->setIconColour(tint);
    // A saved wreck kind only changes the picture when the type built a wreck sprite. Otherwise
    // the picture that buildSprites chose stays.
    if (spriteKind == AIRCRAFT_SPRITE_WRECK && aircraft->wreckSprite)
        aircraft->currentSprite = aircraft->wreckSprite.get();
    // The angle is set after the picture is chosen, so it lands on the sprite that is shown.
    if (aircraft->currentSprite)
        aircraft->currentSprite->setAngle(spriteAngle);
    aircraft->buildWeapons(world, aircraftType);
    // Angles are read only for the non-null weapon sprites, matching the slots that save wrote.
    for (SpritePtr& weaponSprite : aircraft->weaponSprites) {
        if (weaponSprite)
            weaponSprite->setAngle(in.readOr(0.0f));
    }
    aircraft->mainFields(in);
    requireComplete(in, BATTLE_STATE_FILE, inFile);
    // From here on, messages name the aircraft through its id, which mainFields has just read.
    const std::string name = savedRecordName(world, "aircraft", aircraft->id, place);
    SavedFieldCheck check(world, BATTLE_STATE_FILE, name, "aircraft", aircraftType.name, aircraft->typeId);
    aircraft->leadingFields(check);
    // The sprite kind is checked only after the whole read. An unknown kind has already left the
    // built picture in place.
    check.require(spriteKind == AIRCRAFT_SPRITE_BODY || spriteKind == AIRCRAFT_SPRITE_WRECK,
                  platform::format("shows sprite %1", spriteKind));
    aircraft->mainFields(check);
    checkFlightByType(check, *aircraft, aircraftType);
    // Off the map (before it arrives) both cell coordinates are -1.
    check.require((aircraft->cellX == -1) == (aircraft->cellY == -1), "is off the map on one axis only");

    const std::string replay = name + "'s replay samples";
    const int samples =
        readCountOfFixedRecords(in, BATTLE_STATE_FILE, replay, recordSize<ReplaySample>(),
                                [&name](int sample) { return recordInList(name, "replay sample", sample); });
    aircraft->replayTrack.resize(static_cast<std::size_t>(samples));
    for (ReplaySample& sample : aircraft->replayTrack)
        sample.fields(in);
    requireCompleteParts(in, BATTLE_STATE_FILE, replay);

    // The symbol pointer aims into the icon sprite the aircraft owns, so it can only be set after
    // buildSprites.
    aircraft->symbolSprite = aircraft->iconSprite.get();
    // Only an aircraft still flying a mission gets its engine sound back.
    if (aircraft->onMission && !aircraft->crashed)
        aircraft->startEngineSound(world);
    return aircraft;
}

void Aircraft::saveTargetIds(platform::BinaryWriter& out) const
{
    // Targets are saved by id, with 0 meaning none, so that loadTargetIds can look them up in the
    // world.
    out.write(static_cast<std::int32_t>(targetUnit ? targetUnit->id : 0));
    out.write(static_cast<std::int32_t>(targetAircraft ? targetAircraft->id : 0));
}

void Aircraft::loadTargetIds(platform::BinaryReader& in, World& world, const std::string& name)
{
    const int unitId = in.readOr<std::int32_t>(0);
    const int aircraftId = in.readOr<std::int32_t>(0);
    requireCompleteParts(in, BATTLE_STATE_FILE, name + "'s targets");
    // Only positive ids are looked up. A 0 or a negative id leaves no target.
    targetUnit = unitId > 0 ? world.unitAt(unitId) : nullptr;
    targetAircraft = aircraftId > 0 ? world.aircraftAt(aircraftId) : nullptr;
}
