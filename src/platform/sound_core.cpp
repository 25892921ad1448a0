// The sound core: the system's set-up and update, sounds loaded from WAV files, channels chosen and played on the clock, and channel groups.
#include "platform/sound_core.h"

#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/openal_output.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The highest maxChannels that init accepts; 4097 or 0 returns FMOD_ERR_INVALID_PARAM before any
// output is opened.
constexpr int maxChannelLimit = 4096;
// Every mode bit the library knows. validMode rejects a mode with any other bit set.
constexpr FMOD_MODE knownModeBits = FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_2D | FMOD_3D | FMOD_SOFTWARE;

// Tests and CI run without an audio device; opening one there would only print noise.
bool withoutAudioDevice()
{
    // The variable may be unset, so the null check must come before strcmp.
    const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
    return isHeadless() || (audioDriver && std::strcmp(audioDriver, "dummy") == 0);
}

// A mode passes when it has only known bits and does not set both dimension bits or both loop
// bits. For example, 0x50 (3D|SOFTWARE) passes and 0x18 (2D|3D) fails. 0 also passes: createSound
// then makes a 2-D one-shot, and setSoundMode changes nothing.
bool validMode(FMOD_MODE mode)
{
    return (mode & ~knownModeBits) == 0 && (mode & (FMOD_2D | FMOD_3D)) != (FMOD_2D | FMOD_3D) &&
           (mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL)) != (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL);
}

// A volume or pan clamped into range; false for NaN.
bool clampInto(float& value, float low, float high)
{
    // NaN is tested first because std::clamp returns NaN unchanged: both of its comparisons are
    // false.
    if (std::isnan(value))
        return false;
    value = std::clamp(value, low, high);
    return true;
}

// Maps the loader's error onto a result code, so that a missing file and a damaged file can be
// told apart.
FMOD_RESULT wavResult(WavError error)
{
    switch (error) {
    case WavError::none:
        return FMOD_OK;
    case WavError::notFound:
        return FMOD_ERR_FILE_NOTFOUND;
    case WavError::damaged:
        return FMOD_ERR_FILE_BAD;
    case WavError::unsupported:
        return FMOD_ERR_FORMAT;
    }
    // Reached only for a value outside the enumerators.
    return FMOD_ERR_FILE_BAD;
}

}  // namespace

SoundCore::SoundCore() = default;
SoundCore::~SoundCore() = default;

// Each call makes a separate core. System owns it through a shared_ptr. The other handles hold
// weak_ptrs, so they go dead once the system is gone.
FMOD_RESULT SoundCore::createSystem(FMOD::System* system)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    system->core_ = std::make_shared<SoundCore>();
    return FMOD_OK;
}

// ---- System ----

FMOD_RESULT SoundCore::setOutput(FMOD_OUTPUTTYPE output)
{
    // The output is chosen only once: after init, the request is refused and the open output
    // stays.
    if (initialised_)
        return FMOD_ERR_INITIALIZED;
    // Guards against integers cast into the enum.
    if (output < FMOD_OUTPUTTYPE_AUTODETECT || output > FMOD_OUTPUTTYPE_WAVWRITER_NRT)
        return FMOD_ERR_INVALID_PARAM;
    requestedOutput_ = output;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::getOutput(FMOD_OUTPUTTYPE* output) const
{
    if (!output)
        return FMOD_ERR_INVALID_PARAM;
    *output = initialised_ ? activeOutput_ : requestedOutput_;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::init(int maxChannels, const char* extraDriverData)
{
    if (initialised_)
        return FMOD_ERR_INITIALIZED;
    // The count is checked before any device is opened, so a bad value leaves the system
    // uninitialised.
    if (maxChannels < 1 || maxChannels > maxChannelLimit)
        return FMOD_ERR_INVALID_PARAM;
    FMOD_OUTPUTTYPE output = requestedOutput_;
    // AUTODETECT resolves here, at init, so environment changes made before init still count.
    if (output == FMOD_OUTPUTTYPE_AUTODETECT)
        output = withoutAudioDevice() ? FMOD_OUTPUTTYPE_NOSOUND : FMOD_OUTPUTTYPE_OPENAL;
    // The WAV writer needs a file name. Without one, init fails and nothing is opened.
    if (output == FMOD_OUTPUTTYPE_WAVWRITER_NRT && (!extraDriverData || !*extraDriverData))
        return FMOD_ERR_INVALID_PARAM;

    std::string why;
    // Only these two outputs create output_. For NOSOUND, output_ stays null, and every later call
    // skips the output.
    if (output == FMOD_OUTPUTTYPE_OPENAL)
        output_ = OpenAlOutput::openDevice(maxChannels, why);
    else if (output == FMOD_OUTPUTTYPE_WAVWRITER_NRT)
        output_ = OpenAlOutput::openRenderer(maxChannels, extraDriverData, getTimeMs(), why);
    // A failed open becomes NOSOUND, and init then still succeeds.
    if (output != FMOD_OUTPUTTYPE_NOSOUND && !output_) {
        // Play goes on silently; the player learns why once.
        std::fprintf(stderr, "No sound: %s.\n", why.c_str());
        output = FMOD_OUTPUTTYPE_NOSOUND;
    }

    activeOutput_ = output;
    // With an output, there is one slot per voice the output granted, so channel i maps to voice
    // i. Asking for 64 when 32 are granted gives 32 slots. Without an output, there are
    // maxChannels slots.
    channels_.assign(static_cast<std::size_t>(output_ ? output_->voiceCount() : maxChannels), ChannelSlot{});
    // Group ids come from a counter that close does not reset. After a re-init the master has a
    // new id, so group handles from before close name no group.
    masterGroup_ = nextGroupId_++;
    groups_[masterGroup_] = 1.0f;
    initialised_ = true;
    // Doppler and distance settings may have been set before init, so they are pushed once the
    // output exists. Roll-off goes to each voice in playSound instead.
    if (output_)
        output_->set3DSettings(dopplerScale_, distanceFactor_);
    return outputResult();
}

FMOD_RESULT SoundCore::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The negated comparisons also reject NaN, and the finite check on the sum rejects infinities.
    // A distanceFactor of 0 is refused.
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f) ||
        !std::isfinite(dopplerScale + distanceFactor + rolloffScale))
        return FMOD_ERR_INVALID_PARAM;
    dopplerScale_ = dopplerScale;
    distanceFactor_ = distanceFactor;
    rolloffScale_ = rolloffScale;
    if (output_)
        output_->set3DSettings(dopplerScale_, distanceFactor_);
    return outputResult();
}

FMOD_RESULT SoundCore::getMasterChannelGroup(FMOD::ChannelGroup* group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    *group = {};
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    group->core_ = weak_from_this();
    group->id_ = masterGroup_;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::createChannelGroup(FMOD::ChannelGroup* group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    *group = {};
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    // Group ids only grow, so a handle never names a later group.
    const std::uint32_t id = nextGroupId_++;
    groups_[id] = 1.0f;
    group->core_ = weak_from_this();
    group->id_ = id;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::loadClip(const std::string& path, std::shared_ptr<const WavSound>& clip)
{
    // The cache is keyed by the resolved path, so each file is decoded once until close.
    const std::string file = dataPath(path);
    if (const auto cached = clips_.find(file); cached != clips_.end()) {
        clip = cached->second;
        return FMOD_OK;
    }
    // A failed load is not cached, so a missing file is looked for again on the next createSound.
    WavSound wav;
    if (const WavError error = loadWav(file, wav); error != WavError::none)
        return wavResult(error);
    clip = std::make_shared<const WavSound>(std::move(wav));
    clips_.emplace(file, clip);
    return FMOD_OK;
}

FMOD_RESULT SoundCore::createSound(const std::string& path, FMOD_MODE mode, FMOD::Sound* sound)
{
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = {};
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    if (!validMode(mode))
        return FMOD_ERR_INVALID_PARAM;
    SoundRecord record;
    if (const FMOD_RESULT result = loadClip(path, record.clip); result != FMOD_OK)
        return result;
    // With neither dimension bit set, the sound is 2-D. With neither loop bit set, it is a
    // one-shot.
    record.is3d = (mode & FMOD_3D) != 0;
    record.loop = (mode & FMOD_LOOP_NORMAL) != 0;
    // Made now so that a play never waits for it and a refusal shows at creation.
    if (output_ && output_->bufferFor(*record.clip, record.is3d) == 0)
        return FMOD_ERR_OUTPUT;

    // Sound ids are never reset, not even by close, so an old Sound handle can never match a new
    // sound.
    record.id = nextSoundId_++;
    sound->core_ = weak_from_this();
    sound->id_ = record.id;
    sounds_.emplace(record.id, std::move(record));
    return FMOD_OK;
}

// The first slot that is inactive or whose clock has finished wins. Otherwise the one-shot with
// the lowest serial wins. For example, with all slots playing serials 5 (loop), 7 and 6, the slot
// with 6 is chosen. Returns -1 when every slot loops.
int SoundCore::chooseChannel(std::uint64_t nowMs)
{
    int oldestOneShot = -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const ChannelSlot& slot = channels_[i];
        if (!slot.active || slot.clock.finished(nowMs))
            return static_cast<int>(i);
        if (!slot.clock.loops() && (oldestOneShot < 0 || slot.serial < channels_[oldestOneShot].serial))
            oldestOneShot = static_cast<int>(i);
    }
    return oldestOneShot;
}

FMOD_RESULT SoundCore::playSound(const FMOD::Sound& sound, bool paused, FMOD::Channel* channel)
{
    if (!channel)
        return FMOD_ERR_INVALID_PARAM;
    *channel = {};
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    const std::shared_ptr<SoundCore> owner = sound.core_.lock();
    // Ids are only unique within one core, so a sound from another system must not be looked up
    // here.
    const SoundRecord* record = owner.get() == this ? findSound(sound.id_) : nullptr;
    if (!record)
        return FMOD_ERR_INVALID_HANDLE;
    const std::uint64_t now = getTimeMs();
    const int index = chooseChannel(now);
    if (index < 0)
        return FMOD_ERR_CHANNEL_ALLOC;

    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    // Resetting the slot drops the last play's volume, pan, group and position. The new serial
    // makes old handles to this index stale.
    slot = ChannelSlot{};
    slot.serial = nextSerial_++;
    slot.active = true;
    slot.soundId = sound.id_;
    slot.clip = record->clip;
    slot.is3d = record->is3d;
    // Starting at the file's own rate means the rate ratio is 1, so the sound plays at its own
    // pitch.
    slot.frequency = static_cast<float>(record->clip->sampleRate);
    slot.groupId = masterGroup_;
    // The clock starts at now. A paused start holds at position 0 until setPaused(false).
    slot.clock.start(record->clip->lengthMs(), record->loop, paused, now);

    if (output_) {
        VoiceSetup setup;
        setup.buffer = output_->bufferFor(*record->clip, record->is3d);
        // When the output refuses, the slot is freed again, and the caller's channel handle stays
        // empty.
        if (setup.buffer == 0) {
            slot.active = false;
            return FMOD_ERR_OUTPUT;
        }
        setup.is3d = record->is3d;
        setup.loop = record->loop;
        setup.stereo = record->clip->channels == 2;
        setup.minDistance = record->minDistance;
        setup.maxDistance = record->maxDistance;
        setup.rolloff = rolloffScale_;
        output_->startVoice(index, setup, paused);
    }
    channel->core_ = weak_from_this();
    channel->index_ = index;
    channel->serial_ = slot.serial;
    // The handle is filled in before the output's error is checked, so an output error still
    // returns a usable channel.
    return outputResult();
}

FMOD_RESULT SoundCore::set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                               const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    // Only listener 0 exists. Any other index is refused even without an output.
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    if (output_)
        output_->setListener(position, velocity, forward, up);
    return outputResult();
}

FMOD_RESULT SoundCore::getChannelsPlaying(int* channels)
{
    if (!channels)
        return FMOD_ERR_INVALID_PARAM;
    *channels = 0;
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // isLive also retires channels that have played out, so the count is of channels that are
        // truly still sounding.
        if (isLive(static_cast<int>(i), channels_[i].serial))
            ++*channels;
    }
    return FMOD_OK;
}

FMOD_RESULT SoundCore::update()
{
    if (!initialised_)
        return FMOD_ERR_UNINITIALIZED;
    // The result is ignored; the call is made only to retire finished slots.
    for (std::size_t i = 0; i < channels_.size(); ++i)
        isLive(static_cast<int>(i), channels_[i].serial);
    if (output_)
        output_->renderUntil(getTimeMs());
    return outputResult();
}

FMOD_RESULT SoundCore::close()
{
    // Closing an uninitialised system does nothing and returns FMOD_OK, so close and release can
    // repeat.
    if (!initialised_)
        return FMOD_OK;
    bool written = true;
    if (output_) {
        // The last stretch is rendered before finish, so a WAV file runs up to the moment of
        // close.
        output_->renderUntil(getTimeMs());
        written = output_->finish();
    }
    // Emptying every table makes every existing Sound, Channel and ChannelGroup handle fail its
    // lookup. Clearing clips_ makes the next init decode files again.
    output_.reset();
    channels_.clear();
    sounds_.clear();
    clips_.clear();
    groups_.clear();
    masterGroup_ = 0;
    initialised_ = false;
    // A failed finish is reported, but the system is closed all the same.
    return written ? FMOD_OK : FMOD_ERR_OUTPUT;
}

FMOD_RESULT SoundCore::release()
{
    const FMOD_RESULT result = close();
    // The flag is set even when close reported an output error.
    released_ = true;
    return result;
}

// ---- Sounds ----

SoundRecord* SoundCore::findSound(std::uint32_t id)
{
    const auto found = sounds_.find(id);
    return found != sounds_.end() ? &found->second : nullptr;
}

FMOD_RESULT SoundCore::releaseSound(SoundRecord& sound)
{
    const std::uint32_t id = sound.id;
    // Channels of the sound are ended before its record goes. Each slot keeps its own reference to
    // the clip.
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].active && channels_[i].soundId == id)
            endChannel(static_cast<int>(i));
    }
    sounds_.erase(id);
    return outputResult();
}

FMOD_RESULT SoundCore::setSoundMode(SoundRecord& sound, FMOD_MODE mode)
{
    if (!validMode(mode))
        return FMOD_ERR_INVALID_PARAM;
    // Only the bit groups present in the mode change. The buffer for the new dimension is made
    // now, as in createSound.
    if (mode & (FMOD_2D | FMOD_3D)) {
        sound.is3d = (mode & FMOD_3D) != 0;
        if (output_ && output_->bufferFor(*sound.clip, sound.is3d) == 0)
            return FMOD_ERR_OUTPUT;
    }
    if (mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL))
        sound.loop = (mode & FMOD_LOOP_NORMAL) != 0;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::getSoundMode(SoundRecord& sound, FMOD_MODE* mode)
{
    *mode = FMOD_SOFTWARE | (sound.is3d ? FMOD_3D : FMOD_2D) | (sound.loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    return FMOD_OK;
}

FMOD_RESULT SoundCore::setSoundMinMaxDistance(SoundRecord& sound, float minDistance, float maxDistance)
{
    // Negated comparisons reject NaN. The defaults (1, 10000) pass; (5, 2) fails.
    if (!(minDistance > 0.0f) || !(maxDistance >= minDistance) || !std::isfinite(maxDistance))
        return FMOD_ERR_INVALID_PARAM;
    sound.minDistance = minDistance;
    sound.maxDistance = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::getSoundMinMaxDistance(SoundRecord& sound, float* minDistance, float* maxDistance)
{
    // Either output may be null, to read only one distance.
    if (minDistance)
        *minDistance = sound.minDistance;
    if (maxDistance)
        *maxDistance = sound.maxDistance;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::getSoundLength(SoundRecord& sound, unsigned int* lengthMs)
{
    *lengthMs = static_cast<unsigned int>(sound.clip->lengthMs());
    return FMOD_OK;
}

// ---- Channels ----

bool SoundCore::isLive(int index, std::uint64_t serial)
{
    // The bounds check covers handles to slots that no longer exist after close.
    if (index < 0 || static_cast<std::size_t>(index) >= channels_.size())
        return false;
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    // Serials start at 1, so an empty handle never matches a slot that was never used.
    if (!slot.active || slot.serial != serial || serial == 0)
        return false;
    if (slot.clock.finished(getTimeMs())) {
        slot.active = false;  // its voice is left to sound out its last few milliseconds
        return false;
    }
    return true;
}

FMOD_RESULT SoundCore::isPlaying(const FMOD::Channel& handle, bool* playing)
{
    if (!playing)
        return FMOD_ERR_INVALID_PARAM;
    *playing = false;
    const std::shared_ptr<SoundCore> core = handle.core_.lock();
    // A channel that has ended is not an error here. Only a dead or uninitialised system is.
    if (!core || !core->initialised_)
        return FMOD_ERR_INVALID_HANDLE;
    *playing = core->isLive(handle.index_, handle.serial_);
    return FMOD_OK;
}

void SoundCore::endChannel(int index)
{
    // The serial is kept. The slot fails isLive through active alone until chooseChannel reuses
    // it.
    channels_[static_cast<std::size_t>(index)].active = false;
    if (output_)
        output_->stopVoice(index);
}

float SoundCore::channelGain(const ChannelSlot& slot) const
{
    // The master group's volume is the listener's gain, applied once for all.
    const auto group = groups_.find(slot.groupId);
    // The master volume is skipped because setGroupVolume sends it as the master gain. A channel
    // at 0.5 in a group at 0.8 gets 0.4; in the master group it gets 0.5.
    const float groupVolume = (group == groups_.end() || slot.groupId == masterGroup_) ? 1.0f : group->second;
    return slot.volume * groupVolume;
}

FMOD_RESULT SoundCore::setChannel3DAttributes(int index, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    // 2-D channels refuse 3-D attributes and store nothing.
    if (!slot.is3d)
        return FMOD_ERR_NEEDS3D;
    if (position)
        slot.position = *position;
    if (velocity)
        slot.velocity = *velocity;
    if (output_)
        output_->setVoice3D(index, position, velocity);
    return outputResult();
}

FMOD_RESULT SoundCore::setChannelGroup(int index, const FMOD::ChannelGroup& group)
{
    if (group.core_.lock().get() != this || !groups_.contains(group.id_))
        return FMOD_ERR_INVALID_HANDLE;
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    slot.groupId = group.id_;
    if (output_)
        output_->setVoiceGain(index, channelGain(slot));
    return outputResult();
}

FMOD_RESULT SoundCore::setChannelPosition(int index, unsigned int positionMs)
{
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    // The position must lie within the clip. With a length of 1500 ms, 1499 is accepted and 1500
    // is refused.
    if (positionMs >= slot.clock.lengthMs())
        return FMOD_ERR_INVALID_POSITION;
    // The clock and the voice are moved to the same point, so the position read back matches what
    // is heard.
    slot.clock.seek(positionMs, getTimeMs());
    if (output_)
        output_->setVoiceOffset(index, positionMs);
    return outputResult();
}

FMOD_RESULT SoundCore::getChannelPosition(int index, unsigned int* positionMs)
{
    *positionMs = static_cast<unsigned int>(channels_[static_cast<std::size_t>(index)].clock.positionMs(getTimeMs()));
    return FMOD_OK;
}

FMOD_RESULT SoundCore::setChannelVolume(int index, float volume)
{
    // Out-of-range values are clamped (1.5 becomes 1.0), not refused.
    if (!clampInto(volume, 0.0f, 1.0f))
        return FMOD_ERR_INVALID_PARAM;
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    slot.volume = volume;
    if (output_)
        output_->setVoiceGain(index, channelGain(slot));
    return outputResult();
}

FMOD_RESULT SoundCore::getChannelVolume(int index, float* volume)
{
    *volume = channels_[static_cast<std::size_t>(index)].volume;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::setChannelPan(int index, float pan)
{
    if (!clampInto(pan, -1.0f, 1.0f))
        return FMOD_ERR_INVALID_PARAM;
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    slot.pan = pan;
    // A 3-D channel keeps its pan, but the pan is not sent to the voice.
    if (output_ && !slot.is3d)
        output_->setVoicePan(index, pan, slot.clip->channels == 2);
    return outputResult();
}

FMOD_RESULT SoundCore::setChannelFrequency(int index, float frequency)
{
    if (!(frequency > 0.0f) || !std::isfinite(frequency))
        return FMOD_ERR_INVALID_PARAM;
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    // The ratio to the file's rate: 22050 Hz on a 44100 Hz file gives 0.5, so the clock runs at
    // half speed.
    const double rate = frequency / slot.clip->sampleRate;
    slot.frequency = frequency;
    slot.clock.setRate(rate, getTimeMs());
    if (output_)
        output_->setVoicePitch(index, static_cast<float>(rate));
    return outputResult();
}

FMOD_RESULT SoundCore::getChannelFrequency(int index, float* frequency)
{
    *frequency = channels_[static_cast<std::size_t>(index)].frequency;
    return FMOD_OK;
}

FMOD_RESULT SoundCore::setChannelPaused(int index, bool paused)
{
    ChannelSlot& slot = channels_[static_cast<std::size_t>(index)];
    const std::uint64_t now = getTimeMs();
    // The voice gets the clock's position, so it resumes where the clock says.
    slot.clock.setPaused(paused, now);
    if (output_)
        output_->setVoicePaused(index, paused, slot.clock.positionMs(now));
    return outputResult();
}

FMOD_RESULT SoundCore::getChannelPaused(int index, bool* paused)
{
    *paused = channels_[static_cast<std::size_t>(index)].clock.paused();
    return FMOD_OK;
}

FMOD_RESULT SoundCore::stopChannel(int index)
{
    // Stopping only ends the slot. The sound and its record stay.
    endChannel(index);
    return outputResult();
}

// ---- Channel groups ----

FMOD_RESULT SoundCore::setGroupVolume(std::uint32_t group, float volume)
{
    if (!clampInto(volume, 0.0f, 1.0f))
        return FMOD_ERR_INVALID_PARAM;
    // onGroup has already checked that the id exists, so this never adds a group.
    groups_[group] = volume;
    if (!output_)
        return FMOD_OK;
    // The master volume goes to the output's master gain. Any other group recomputes the gain of
    // each of its active channels.
    if (group == masterGroup_) {
        output_->setMasterGain(volume);
    } else {
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            if (channels_[i].active && channels_[i].groupId == group)
                output_->setVoiceGain(static_cast<int>(i), channelGain(channels_[i]));
        }
    }
    return outputResult();
}

FMOD_RESULT SoundCore::getGroupVolume(std::uint32_t group, float* volume)
{
    *volume = groups_.at(group);
    return FMOD_OK;
}

// Any error the output reports through takeError becomes FMOD_ERR_OUTPUT. Without an output, the
// result is FMOD_OK.
FMOD_RESULT SoundCore::outputResult() { return output_ && output_->takeError() ? FMOD_ERR_OUTPUT : FMOD_OK; }

}  // namespace platform
