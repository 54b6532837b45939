// Sound: one clip at a time through SDL's audio queue; a new clip replaces the one playing.
#include "platform/backends/sdl/SdlBackend.h"

#include <vector>

namespace platform::sdl {

namespace {

// How long after the queue empties the device keeps running, so that the device's own buffer
// is heard to the end before it is paused.
constexpr uint64_t kDrainMargin = 150;

// Opens the device at most once: true when it is already open, and false for good after the first
// failed attempt, since audioTried is never cleared.
bool OpenAudio(State& state)
{
    if (state.audioDevice)
        return true;
    if (state.audioTried)
        return false;
    state.audioTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    // Frequency and channel changes are allowed, so audioSpec can differ from `wanted`; Convert
    // and PlayClip read audioSpec, not `wanted`.
    state.audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &state.audioSpec,
                                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE |
                                                SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!state.audioDevice) {
        // On failure the audio subsystem is quit again, balancing the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// The clip in the device's own format.
bool Convert(const State& state, const PcmClip& clip, std::vector<Uint8>& out)
{
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, Uint8(clip.channels), clip.sampleRate,
                           state.audioSpec.format, state.audioSpec.channels, state.audioSpec.freq);
    if (!stream)
        return false;
    // The flush pushes out what the resampler still holds, so Available then reports the whole
    // converted clip.
    bool ok = SDL_AudioStreamPut(stream, clip.samples.data(), int(clip.samples.size() * sizeof(int16_t))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        out.resize(size_t(SDL_AudioStreamAvailable(stream)));
        ok = SDL_AudioStreamGet(stream, out.data(), int(out.size())) == int(out.size());
    }
    SDL_FreeAudioStream(stream);
    return ok;
}

} // namespace

bool PlayClip(Backend& self, const PcmClip& clip)
{
    State& state = StateOf(self);
    if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0 || !OpenAudio(state))
        return false;
    std::vector<Uint8> data;
    if (!Convert(state, clip, data))
        return false;
    // Clearing the queue first is what makes a new clip replace the one playing instead of
    // following it.
    SDL_ClearQueuedAudio(state.audioDevice);
    if (!data.empty() && SDL_QueueAudio(state.audioDevice, data.data(), Uint32(data.size())) != 0)
        return false;
    // For signed 16-bit stereo, frameBytes is 2*2 = 4; 176400 bytes give 44100 frames, which at
    // 44100 Hz is 1000 ms, so audioEnds is now + 1000 + 150.
    const uint64_t frameBytes = uint64_t(SDL_AUDIO_BITSIZE(state.audioSpec.format) / 8) * state.audioSpec.channels;
    const uint64_t frames = frameBytes ? data.size() / frameBytes : 0;
    state.audioEnds = SDL_GetTicks64() + frames * 1000 / uint64_t(state.audioSpec.freq) + kDrainMargin;
    state.audioPlaying = true;
    SDL_PauseAudioDevice(state.audioDevice, 0);
    return true;
}

void StopSound(Backend& self)
{
    State& state = StateOf(self);
    if (!state.audioDevice)
        return;
    SDL_ClearQueuedAudio(state.audioDevice);
    SDL_PauseAudioDevice(state.audioDevice, 1);
    state.audioPlaying = false;
}

uint64_t SettleAudio(State& state, uint64_t now)
{
    if (!state.audioPlaying)
        return kNoDeadline;
    // Until the computed end, that end is the next time to look; WaitEvents takes it as a
    // deadline.
    if (now < state.audioEnds)
        return state.audioEnds;
    // Data still queued past the end means playback ran late, so the device keeps running for
    // another margin.
    if (SDL_GetQueuedAudioSize(state.audioDevice) > 0)
        return now + kDrainMargin;
    SDL_PauseAudioDevice(state.audioDevice, 1);
    state.audioPlaying = false;
    return kNoDeadline;
}

void CloseAudio(State& state)
{
    if (state.audioDevice) {
        SDL_CloseAudioDevice(state.audioDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // audioTried stays set, so OpenAudio does not reopen the device after this.
    state.audioDevice = 0;
    state.audioPlaying = false;
}

} // namespace platform::sdl
