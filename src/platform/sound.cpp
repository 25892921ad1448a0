// The sound library's handles (System, Sound, Channel, ChannelGroup): each call passed to the sound core, a stale handle refused.
#include "platform/sound.h"

#include "platform/sound_core.h"

using platform::SoundCore;

namespace {

// Runs the action only while the handle still holds a core that has not been released. Otherwise
// it returns FMOD_ERR_INVALID_HANDLE without touching the core. The action's own result is passed
// through unchanged.
template <class Action>
FMOD_RESULT onSystem(const std::shared_ptr<SoundCore>& core, Action action)
{
    if (!core || core->released())
        return FMOD_ERR_INVALID_HANDLE;
    return action(*core);
}

// Getters write a defined value even when the handle is stale.
template <class T>
bool clearOut(T* out)
{
    // A null pointer gives false, which the getters turn into FMOD_ERR_INVALID_PARAM without
    // calling the core. Otherwise the target is value-initialised (0.0f for a float, false for a
    // bool) before the core is asked, so a refused call still leaves a defined value.
    if (!out)
        return false;
    *out = T{};
    return true;
}

}  // namespace

// Every listed result maps to a fixed string literal, which the caller must not free; a value
// outside the switch falls through to the generic text.
const char* FMOD_ErrorString(FMOD_RESULT result)
{
    switch (result) {
    case FMOD_OK:
        return "No errors.";
    case FMOD_ERR_INVALID_HANDLE:
        return "An invalid handle was used: the sound was released, the channel has ended or was taken by "
               "another sound, or the sound system was closed.";
    case FMOD_ERR_INVALID_PARAM:
        return "An invalid parameter was passed to this function.";
    case FMOD_ERR_UNINITIALIZED:
        return "The sound system has not been initialised.";
    case FMOD_ERR_INITIALIZED:
        return "The sound system has already been initialised.";
    case FMOD_ERR_FILE_NOTFOUND:
        return "The sound file could not be opened.";
    case FMOD_ERR_FILE_BAD:
        return "The sound file is damaged, or shorter than its header says.";
    case FMOD_ERR_FORMAT:
        return "Unsupported sound file format: only uncompressed 8- or 16-bit mono or stereo WAV files play.";
    case FMOD_ERR_NEEDS3D:
        return "This command works on 3-D sounds only.";
    case FMOD_ERR_CHANNEL_ALLOC:
        return "No channel is free: every channel plays a looping sound.";
    case FMOD_ERR_INVALID_POSITION:
        return "The position is beyond the end of the sound.";
    case FMOD_ERR_OUTPUT:
        return "The sound output failed.";
    }
    return "Unknown error.";
}

// Creating a system is left wholly to SoundCore::createSystem.
FMOD_RESULT FMOD_System_Create(FMOD::System* system) { return SoundCore::createSystem(system); }

namespace FMOD {

// ---- System ----

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output)
{
    // Each System method captures its arguments by reference and forwards them unchanged to the
    // core method of the same name. The lambda runs at once inside onSystem, so the references
    // never outlive the call.
    return onSystem(core_, [&](SoundCore& core) { return core.setOutput(output); });
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output) const
{
    return onSystem(core_, [&](SoundCore& core) { return core.getOutput(output); });
}

// The init flags are accepted but not passed on: only the channel count and the driver data reach
// the core.
FMOD_RESULT System::init(int maxChannels, FMOD_INITFLAGS, const char* extraDriverData)
{
    return onSystem(core_, [&](SoundCore& core) { return core.init(maxChannels, extraDriverData); });
}

FMOD_RESULT System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    return onSystem(core_, [&](SoundCore& core) { return core.set3DSettings(dopplerScale, distanceFactor, rolloffScale); });
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup* group)
{
    return onSystem(core_, [&](SoundCore& core) { return core.getMasterChannelGroup(group); });
}

FMOD_RESULT System::createChannelGroup(ChannelGroup* group)
{
    return onSystem(core_, [&](SoundCore& core) { return core.createChannelGroup(group); });
}

FMOD_RESULT System::createSound(const std::string& path, FMOD_MODE mode, Sound* sound)
{
    return onSystem(core_, [&](SoundCore& core) { return core.createSound(path, mode, sound); });
}

FMOD_RESULT System::playSound(const Sound& sound, bool paused, Channel* channel)
{
    return onSystem(core_, [&](SoundCore& core) { return core.playSound(sound, paused, channel); });
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    return onSystem(core_, [&](SoundCore& core) {
        return core.set3DListenerAttributes(listener, position, velocity, forward, up);
    });
}

FMOD_RESULT System::getChannelsPlaying(int* channels)
{
    return onSystem(core_, [&](SoundCore& core) { return core.getChannelsPlaying(channels); });
}

FMOD_RESULT System::update()
{
    // update and close take no arguments, so their lambdas capture nothing.
    return onSystem(core_, [](SoundCore& core) { return core.update(); });
}

FMOD_RESULT System::close()
{
    return onSystem(core_, [](SoundCore& core) { return core.close(); });
}

FMOD_RESULT System::release()
{
    const FMOD_RESULT result = onSystem(core_, [](SoundCore& core) { return core.release(); });
    // The core's result is kept, then this handle drops its core whether or not the release
    // succeeded. Every later call on this System then fails the !core test with
    // FMOD_ERR_INVALID_HANDLE, and so does a second release.
    core_.reset();
    return result;
}

// ---- Sound ----

FMOD_RESULT Sound::release() { return SoundCore::onSound(*this, &SoundCore::releaseSound); }

// Sound methods hand the handle, a pointer to the core's member and the extra arguments to
// SoundCore::onSound, which decides whether the handle is still valid.
FMOD_RESULT Sound::setMode(FMOD_MODE mode) { return SoundCore::onSound(*this, &SoundCore::setSoundMode, mode); }

FMOD_RESULT Sound::getMode(FMOD_MODE* mode) const
{
    // A null mode is refused before the core is reached. A non-null one is cleared first, so a
    // stale sound still leaves it value-initialised.
    return clearOut(mode) ? SoundCore::onSound(*this, &SoundCore::getSoundMode, mode) : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT Sound::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    return SoundCore::onSound(*this, &SoundCore::setSoundMinMaxDistance, minDistance, maxDistance);
}

FMOD_RESULT Sound::get3DMinMaxDistance(float* minDistance, float* maxDistance) const
{
    // Unlike the other getters, the results of clearOut are ignored here: each non-null pointer is
    // cleared, and both pointers, null or not, go on to the core.
    clearOut(minDistance);
    clearOut(maxDistance);
    return SoundCore::onSound(*this, &SoundCore::getSoundMinMaxDistance, minDistance, maxDistance);
}

FMOD_RESULT Sound::getLength(unsigned int* lengthMs) const
{
    return clearOut(lengthMs) ? SoundCore::onSound(*this, &SoundCore::getSoundLength, lengthMs)
                              : FMOD_ERR_INVALID_PARAM;
}

// ---- Channel ----

FMOD_RESULT Channel::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    // Channel methods go through SoundCore::onChannel in the same way, with the channel handle,
    // the core member and its arguments.
    return SoundCore::onChannel(*this, &SoundCore::setChannel3DAttributes, position, velocity);
}

FMOD_RESULT Channel::setChannelGroup(const ChannelGroup& group)
{
    return SoundCore::onChannel(*this, &SoundCore::setChannelGroup, group);
}

FMOD_RESULT Channel::setPosition(unsigned int positionMs)
{
    return SoundCore::onChannel(*this, &SoundCore::setChannelPosition, positionMs);
}

FMOD_RESULT Channel::getPosition(unsigned int* positionMs) const
{
    return clearOut(positionMs) ? SoundCore::onChannel(*this, &SoundCore::getChannelPosition, positionMs)
                                : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT Channel::setVolume(float volume) { return SoundCore::onChannel(*this, &SoundCore::setChannelVolume, volume); }

FMOD_RESULT Channel::getVolume(float* volume) const
{
    return clearOut(volume) ? SoundCore::onChannel(*this, &SoundCore::getChannelVolume, volume)
                            : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT Channel::setPan(float pan) { return SoundCore::onChannel(*this, &SoundCore::setChannelPan, pan); }

FMOD_RESULT Channel::setFrequency(float frequency)
{
    return SoundCore::onChannel(*this, &SoundCore::setChannelFrequency, frequency);
}

FMOD_RESULT Channel::getFrequency(float* frequency) const
{
    return clearOut(frequency) ? SoundCore::onChannel(*this, &SoundCore::getChannelFrequency, frequency)
                               : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT Channel::setPaused(bool paused) { return SoundCore::onChannel(*this, &SoundCore::setChannelPaused, paused); }

FMOD_RESULT Channel::getPaused(bool* paused) const
{
    return clearOut(paused) ? SoundCore::onChannel(*this, &SoundCore::getChannelPaused, paused)
                            : FMOD_ERR_INVALID_PARAM;
}

// isPlaying goes straight to SoundCore::isPlaying rather than through onChannel or clearOut, so
// checking the pointer and the handle is left to that function.
FMOD_RESULT Channel::isPlaying(bool* playing) const { return SoundCore::isPlaying(*this, playing); }

FMOD_RESULT Channel::stop() { return SoundCore::onChannel(*this, &SoundCore::stopChannel); }

// ---- ChannelGroup ----

FMOD_RESULT ChannelGroup::setVolume(float volume) { return SoundCore::onGroup(*this, &SoundCore::setGroupVolume, volume); }

FMOD_RESULT ChannelGroup::getVolume(float* volume) const
{
    // Group volume follows the same pattern: a null pointer gives FMOD_ERR_INVALID_PARAM, and
    // otherwise the volume is cleared and then asked of the core through onGroup.
    return clearOut(volume) ? SoundCore::onGroup(*this, &SoundCore::getGroupVolume, volume) : FMOD_ERR_INVALID_PARAM;
}

}  // namespace FMOD
