// The sound library's interface: result codes, modes and vectors, and the System, Sound, Channel and ChannelGroup handles.
#pragma once

// The game's sound library: a system object that plays sounds loaded from WAV files on
// channels, in 3-D around one listener or in 2-D, over OpenAL Soft. Every call returns a
// result code; the game prints a failure with FMOD_ErrorString and goes on.
//
// Handles (System, Sound, Channel, ChannelGroup) are small values. An empty handle, one
// whose sound was released, whose channel has ended or was taken for another sound, or
// whose system was closed, is safe to use: calls on it return FMOD_ERR_INVALID_HANDLE and
// do nothing.
//
// Coordinates are the game's world units, z negative above the ground.
//
// Without an audio device (headless runs, or OpenAL Soft cannot open one) every call
// behaves as with a device and nothing is heard; channels still play out their length on
// the clock of platform::getTimeMs.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class SoundCore;
}

enum FMOD_RESULT {
    FMOD_OK = 0,
    FMOD_ERR_INVALID_HANDLE,
    FMOD_ERR_INVALID_PARAM,
    FMOD_ERR_UNINITIALIZED,
    FMOD_ERR_INITIALIZED,
    FMOD_ERR_FILE_NOTFOUND,
    FMOD_ERR_FILE_BAD,
    FMOD_ERR_FORMAT,
    FMOD_ERR_NEEDS3D,
    FMOD_ERR_CHANNEL_ALLOC,
    FMOD_ERR_INVALID_POSITION,
    FMOD_ERR_OUTPUT,
};

// The text of a result code, for the game's error line.
const char* FMOD_ErrorString(FMOD_RESULT result);

// Sound modes: loop bits, dimension bits and the (only) mixing kind; values as the game
// passes them (3-D sounds 0x50, 2-D sounds 0x48).
using FMOD_MODE = unsigned int;
constexpr FMOD_MODE FMOD_DEFAULT = 0x00;
constexpr FMOD_MODE FMOD_LOOP_OFF = 0x01;
constexpr FMOD_MODE FMOD_LOOP_NORMAL = 0x02;
constexpr FMOD_MODE FMOD_2D = 0x08;
constexpr FMOD_MODE FMOD_3D = 0x10;
constexpr FMOD_MODE FMOD_SOFTWARE = 0x40;

using FMOD_INITFLAGS = unsigned int;
constexpr FMOD_INITFLAGS FMOD_INIT_NORMAL = 0;

enum FMOD_OUTPUTTYPE {
    // OpenAL Soft's default device; no sound in headless mode (platform::isHeadless), with
    // SDL_AUDIODRIVER=dummy, or when no device opens.
    FMOD_OUTPUTTYPE_AUTODETECT,
    FMOD_OUTPUTTYPE_NOSOUND,
    // OpenAL Soft's default device even in headless runs (its null or wave-file backends
    // are chosen with ALSOFT_DRIVERS); no sound when it does not open.
    FMOD_OUTPUTTYPE_OPENAL,
    // Mixes without a device, ahead of real time: every update renders the time passed
    // on the clock since the last one, and close writes it as a 16-bit stereo 44.1 kHz
    // WAV file named by init's extraDriverData.
    FMOD_OUTPUTTYPE_WAVWRITER_NRT,
};

struct FMOD_VECTOR {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

namespace FMOD {

class Sound;
class Channel;
class ChannelGroup;

class System {
public:
    // Chooses the output; before init only.
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    // The output in use: after init, FMOD_OUTPUTTYPE_NOSOUND when no device opened.
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output) const;
    // Opens the output with up to maxChannels channels playing at once (1..4096); one
    // OpenAL source per channel, fewer when OpenAL Soft grants fewer.
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, const char* extraDriverData);
    // Doppler strength, world units per metre (for the speed of sound) and the roll-off
    // of 3-D sounds; before or after init.
    FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup* group);
    FMOD_RESULT createChannelGroup(ChannelGroup* group);

    // Loads a WAV file (decoded once per file and kept until close). The mode's dimension
    // bit and loop bit set the sound's defaults; min/max distance start at 1 / 10000.
    FMOD_RESULT createSound(const std::string& path, FMOD_MODE mode, Sound* sound);
    // Starts the sound on a free channel, or on the oldest channel playing a one-shot
    // sound when none is free (FMOD_ERR_CHANNEL_ALLOC when every channel loops).
    FMOD_RESULT playSound(const Sound& sound, bool paused, Channel* channel);

    // Listener 0 only; a null vector leaves that attribute as it was.
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
    // Channels playing or paused, not yet ended.
    FMOD_RESULT getChannelsPlaying(int* channels);
    // Once a frame: frees the channels that have ended.
    FMOD_RESULT update();
    // Stops every channel, frees every sound and group and closes the output; init may
    // be called again.
    FMOD_RESULT close();
    // close, then the system is gone: this handle becomes empty and calls on a copy of
    // it return FMOD_ERR_INVALID_HANDLE.
    FMOD_RESULT release();

    explicit operator bool() const { return core_ != nullptr; }

private:
    friend class platform::SoundCore;
    std::shared_ptr<platform::SoundCore> core_;
};

class Sound {
public:
    // Frees the sound and stops every channel playing it.
    FMOD_RESULT release();
    // Loop and dimension bits for the channels played from now on.
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getMode(FMOD_MODE* mode) const;
    // Inverse-distance roll-off: full volume within min, no more fading beyond max
    // (0 <= min <= max), for the channels played from now on.
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    FMOD_RESULT get3DMinMaxDistance(float* minDistance, float* maxDistance) const;
    // Length in milliseconds at the file's own rate.
    FMOD_RESULT getLength(unsigned int* lengthMs) const;

    // True when the handle names a sound (which may since have been released).
    explicit operator bool() const { return id_ != 0; }

private:
    friend class platform::SoundCore;
    std::weak_ptr<platform::SoundCore> core_;
    std::uint32_t id_ = 0;
};

class Channel {
public:
    // 3-D sounds only; a null vector leaves that attribute as it was.
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT setChannelGroup(const ChannelGroup& group);
    FMOD_RESULT setPosition(unsigned int positionMs);
    FMOD_RESULT getPosition(unsigned int* positionMs) const;
    // 0..1 (clamped), multiplied by the channel group's volume and the master volume.
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume) const;
    // -1 left .. 1 right (clamped); heard on 2-D sounds, kept but unheard on 3-D ones.
    FMOD_RESULT setPan(float pan);
    // Playback rate in Hz; the file's rate plays it at its own pitch.
    FMOD_RESULT setFrequency(float frequency);
    FMOD_RESULT getFrequency(float* frequency) const;
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused) const;
    // False without an error once the channel has ended, was stopped or taken for
    // another sound, or its sound released; FMOD_ERR_INVALID_HANDLE only for an empty
    // handle or a closed system.
    FMOD_RESULT isPlaying(bool* playing) const;
    FMOD_RESULT stop();

    // True when the handle names a channel (which may since have ended).
    explicit operator bool() const { return serial_ != 0; }

private:
    friend class platform::SoundCore;
    std::weak_ptr<platform::SoundCore> core_;
    int index_ = 0;
    std::uint64_t serial_ = 0;
};

class ChannelGroup {
public:
    // 0..1 (clamped); the master group's volume scales everything.
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume) const;

    explicit operator bool() const { return id_ != 0; }

private:
    friend class platform::SoundCore;
    std::weak_ptr<platform::SoundCore> core_;
    std::uint32_t id_ = 0;
};

}  // namespace FMOD

// Creates an uninitialised system into *system.
FMOD_RESULT FMOD_System_Create(FMOD::System* system);
