// The OpenAL Soft output: a device or a file renderer, buffers of decoded files, the listener, and each voice's play, gain, pitch, pan and position.
#include "platform/openal_output.h"

#include "platform/binary_io.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Wraps an OpenAL Soft device and context as a set of voices, one source each, plus decoded
// buffers cached per clip. openDevice or openRenderer makes the device and openContext makes the
// context current, generates the sources and places the listener; every later method first calls
// select so its AL calls reach this context even when another is current. Positions, velocities
// and orientations get z negated on the way in. In loopback mode renderUntil mixes frames into
// memory and finish writes them as a WAV file.
constexpr int renderRate = 44100;
// A jump of the clock longer than this is not mixed in full: the file would grow without
// bound, and nothing of interest plays across such a gap.
constexpr std::uint64_t maxRenderFrames = 60ull * renderRate;
constexpr float speedOfSoundMetres = 343.3f;
// OpenAL Soft's stereo mix puts a mono source fully into one speaker at 60 degrees to
// the side, and both speakers of a stereo source there when turned by 90 degrees.
constexpr double monoPanAngle = std::numbers::pi / 3.0;
constexpr double stereoPanTurn = std::numbers::pi / 2.0;
// Unturned, a stereo source's speakers sit at plus and minus 30 degrees.
constexpr float stereoSpeakerAngle = static_cast<float>(std::numbers::pi / 6.0);

// Left-handed game coordinates to OpenAL's right-handed ones.
void setVector(ALuint source, ALenum parameter, const FMOD_VECTOR& v) { alSource3f(source, parameter, v.x, v.y, -v.z); }

// Averages each left and right pair; the sum is taken as int, so 30000 and 20000 give 25000
// without overflow.
std::vector<std::int16_t> downmixToMono(const WavSound& clip)
{
    std::vector<std::int16_t> mono(clip.frames());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = static_cast<std::int16_t>((clip.samples[2 * i] + clip.samples[2 * i + 1]) / 2);
    return mono;
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(int voices, std::string& why)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "OpenAL Soft cannot open an audio device";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput);
    if (!output->openContext(device, voices, {}, why))
        return nullptr;
    return output;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openRenderer(int voices, std::string wavPath, std::uint64_t nowMs,
                                                         std::string& why)
{
    // The loopback functions are an extension looked up at run time; a missing one counts as no
    // device.
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
    if (!device) {
        why = "OpenAL Soft offers no loopback device";
        return nullptr;
    }
    // The loopback device renders exactly this format: 16-bit stereo at renderRate with HRTF off.
    const std::vector<int> format = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                     ALC_FREQUENCY,            renderRate,      ALC_HRTF_SOFT,        ALC_FALSE};
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput);
    output->loopback_ = true;
    output->wavPath_ = std::move(wavPath);
    output->renderStartMs_ = nowMs;
    if (!output->openContext(device, voices, format, why))
        return nullptr;
    return output;
}

bool OpenAlOutput::openContext(ALCdevice* device, int voices, std::vector<int> attributes, std::string& why)
{
    device_ = device;
    // OpenAL Soft grants as many sources as asked for here; only their total counts.
    attributes.insert(attributes.end(), {ALC_MONO_SOURCES, voices, ALC_STEREO_SOURCES, 0, 0});
    context_ = alcCreateContext(device_, attributes.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        why = "OpenAL Soft cannot create a context on the audio device";
        return false;
    }
    // Clears any older error so the loop's check sees only alGenSources failures; fewer sources
    // than asked are kept, and voiceCount reports how many.
    alGetError();
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;
        sources_.push_back(source);
    }
    if (sources_.empty()) {
        why = "OpenAL Soft gives no sources";
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Listener at the origin, at rest, facing world +z (OpenAL -z) with world +y up.
    const FMOD_VECTOR origin;
    const FMOD_VECTOR forward{0.0f, 0.0f, 1.0f};
    const FMOD_VECTOR up{0.0f, 1.0f, 0.0f};
    setListener(&origin, &origin, &forward, &up);
    return true;
}

OpenAlOutput::~OpenAlOutput()
{
    // Sources and buffers belong to this context, so it is made current before they are deleted
    // and released before it is destroyed; the device closes last.
    if (context_) {
        select();
        if (!sources_.empty())
            alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (const auto& [key, buffer] : buffers_)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_)
        alcCloseDevice(device_);
}

void OpenAlOutput::select() const
{
    if (alcGetCurrentContext() != context_)
        alcMakeContextCurrent(context_);
}

unsigned OpenAlOutput::bufferFor(const WavSound& clip, bool mono)
{
    const bool downmix = mono && clip.channels == 2;
    // Keyed by the clip's address and the downmix flag, so one clip can hold both a stereo and a
    // mono buffer.
    const auto key = std::make_pair(&clip, downmix);
    if (const auto found = buffers_.find(key); found != buffers_.end())
        return found->second;

    select();
    std::vector<std::int16_t> mixed;
    if (downmix)
        mixed = downmixToMono(clip);
    const std::vector<std::int16_t>& samples = downmix ? mixed : clip.samples;
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    // alBufferData takes its size as an ALsizei, an int, so a larger clip gets no buffer.
    if (bytes > static_cast<std::size_t>(INT_MAX))
        return 0;
    const ALenum format = (clip.channels == 2 && !downmix) ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(bytes), clip.sampleRate);
    // Nothing is cached on failure, so a later call for the same clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        alGetError();
        return 0;
    }
    buffers_.emplace(key, buffer);
    return buffer;
}

void OpenAlOutput::set3DSettings(float dopplerScale, float distanceFactor)
{
    select();
    alDopplerFactor(dopplerScale);
    // A distanceFactor of 100 units per metre gives 34330 units per second.
    alSpeedOfSound(speedOfSoundMetres * distanceFactor);  // world units per second
}

void OpenAlOutput::setMasterGain(float gain)
{
    select();
    alListenerf(AL_GAIN, gain);
}

void OpenAlOutput::setListener(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                               const FMOD_VECTOR* up)
{
    select();
    if (position)
        alListener3f(AL_POSITION, position->x, position->y, -position->z);
    if (velocity)
        alListener3f(AL_VELOCITY, velocity->x, velocity->y, -velocity->z);
    if (forward || up) {
        ALfloat orientation[6];
        // Reads the current orientation so that a null forward or up keeps its old half.
        alGetListenerfv(AL_ORIENTATION, orientation);
        if (forward) {
            orientation[0] = forward->x;
            orientation[1] = forward->y;
            orientation[2] = -forward->z;
        }
        if (up) {
            orientation[3] = up->x;
            orientation[4] = up->y;
            orientation[5] = -up->z;
        }
        alListenerfv(AL_ORIENTATION, orientation);
    }
}

void OpenAlOutput::startVoice(int voice, const VoiceSetup& setup, bool paused)
{
    select();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    alSourceRewind(source);  // the voice may still be finishing an older sound
    alSourcei(source, AL_BUFFER, static_cast<ALint>(setup.buffer));
    alSourcei(source, AL_LOOPING, setup.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, setup.gain);
    alSourcef(source, AL_PITCH, setup.pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, setup.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, setup.maxDistance);
    if (setup.is3d) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(source, AL_ROLLOFF_FACTOR, setup.rolloff);
        setVector(source, AL_POSITION, setup.position);
        setVector(source, AL_VELOCITY, setup.velocity);
    } else {
        // A 2-D voice sits relative to the listener with rolloff 0, so distance never lowers its
        // gain and setVoicePan's unit-circle position only gives direction.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        setVoicePan(voice, setup.pan, setup.stereo);
    }
    if (!paused)
        alSourcePlay(source);
}

void OpenAlOutput::setVoicePaused(int voice, bool paused, double positionMs)
{
    select();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    if (paused) {
        alSourcePause(source);
        return;
    }
    // Only a stopped source is moved to positionMs, 1500 giving 1.5 seconds; a paused one resumes
    // where it stood.
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED)
        alSourcef(source, AL_SEC_OFFSET, static_cast<float>(positionMs / 1000.0));
    alSourcePlay(source);
}

void OpenAlOutput::stopVoice(int voice)
{
    select();
    alSourceStop(sources_[static_cast<std::size_t>(voice)]);
}

void OpenAlOutput::setVoiceGain(int voice, float gain)
{
    select();
    alSourcef(sources_[static_cast<std::size_t>(voice)], AL_GAIN, gain);
}

void OpenAlOutput::setVoicePitch(int voice, float pitch)
{
    select();
    alSourcef(sources_[static_cast<std::size_t>(voice)], AL_PITCH, pitch);
}

void OpenAlOutput::setVoiceOffset(int voice, double positionMs)
{
    select();
    // A voice not yet started keeps the offset for its start.
    alSourcef(sources_[static_cast<std::size_t>(voice)], AL_SEC_OFFSET, static_cast<float>(positionMs / 1000.0));
}

void OpenAlOutput::setVoice3D(int voice, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    select();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    if (position)
        setVector(source, AL_POSITION, *position);
    if (velocity)
        setVector(source, AL_VELOCITY, *velocity);
}

void OpenAlOutput::setVoicePan(int voice, float pan, bool stereo)
{
    select();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    if (stereo) {
        // Pan 1 turns the pair by 90 degrees, moving the angles from (30, -30) degrees to (-60,
        // -120).
        const auto turn = static_cast<float>(pan * stereoPanTurn);
        const ALfloat angles[2] = {stereoSpeakerAngle - turn, -stereoSpeakerAngle - turn};
        alSourcefv(source, AL_STEREO_ANGLES, angles);
    } else {
        // On a unit circle in front of the listener; OpenAL angles run anticlockwise.
        const double angle = pan * monoPanAngle;
        // Pan 0 gives (0, 0, -1), straight ahead; pan 1 gives 60 degrees, about (0.866, 0, -0.5).
        alSource3f(source, AL_POSITION, static_cast<float>(std::sin(angle)), 0.0f,
                   static_cast<float>(-std::cos(angle)));
    }
}

void OpenAlOutput::renderUntil(std::uint64_t nowMs)
{
    if (!loopback_ || nowMs <= renderStartMs_)
        return;
    // Frames due since renderStartMs_: 1500 ms at 44100 Hz is 66150 frames.
    const std::uint64_t target = (nowMs - renderStartMs_) * renderRate / 1000;
    if (target <= renderedFrames_)
        return;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // At most 2646000 frames at once; renderedFrames_ still jumps to target, so the skipped time
    // is never mixed.
    const std::uint64_t frames = std::min<std::uint64_t>(target - renderedFrames_, maxRenderFrames);
    const std::size_t start = rendered_.size();
    // Two interleaved 16-bit samples per stereo frame.
    rendered_.resize(start + frames * 2);
    select();
    render(device_, rendered_.data() + start, static_cast<ALCsizei>(frames));
    renderedFrames_ = target;
}

bool OpenAlOutput::finish()
{
    if (!loopback_)
        return true;
    WavSound mix;
    mix.channels = 2;
    mix.sampleRate = renderRate;
    // The samples move into the WAV clip, and rendered_ is cleared so it is empty afterwards.
    mix.samples = std::move(rendered_);
    rendered_.clear();
    BinaryWriter writer;
    const std::vector<std::uint8_t> bytes = encodeWav(mix);
    writer.writeBytes(bytes.data(), bytes.size());
    return writer.saveFile(wavPath_);
}

bool OpenAlOutput::takeError()
{
    select();
    // alGetError returns and resets the recorded error, so each failure reports true only once.
    return alGetError() != AL_NO_ERROR;
}

}  // namespace platform
