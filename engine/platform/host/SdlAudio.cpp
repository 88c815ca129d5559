// SDL2 stands in for the system's sound output: one device whose callback mixes every
// playing buffer. The voice table is shared with SDL's audio thread and touched only under
// the device's lock.
#include "engine/platform/host/SdlAudio.h"

#include "engine/platform/host/AudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace Quor::Platform::Host {

bool isPlayableFormat(const WaveFormat& f, uint32_t bytes) {
    return f.formatTag == WAVE_FORMAT_PCM && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSecond >= 100 &&
           f.samplesPerSecond <= 200000 && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
           bytes >= MIN_SOUND_BUFFER_BYTES && bytes <= MAX_SOUND_BUFFER_BYTES;
}

bool isMixFormat(const WaveFormat& f) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && f.formatTag == WAVE_FORMAT_PCM &&
           f.channels == MIX_CHANNELS && f.bitsPerSample == 16 &&
           f.samplesPerSecond == static_cast<uint32_t>(MIX_RATE) &&
           f.blockAlign == MIX_CHANNELS * sizeof(int16_t);
}

bool convertToMixFormat(const WaveFormat& f, const uint8_t* data, size_t bytes,
                        std::vector<int16_t>& out) {
    out.clear();
    if (f.blockAlign == 0 || (f.bitsPerSample != 8 && f.bitsPerSample != 16))
        return false;
    size_t length = bytes - bytes % f.blockAlign;
    SDL_AudioFormat from = f.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(f.channels),
                                  static_cast<int>(f.samplesPerSecond), AUDIO_S16SYS, MIX_CHANNELS,
                                  MIX_RATE);
    if (built < 0)
        return false;
    if (length == 0)
        return true;
    if (built == 0) {
        out.resize(length / sizeof(int16_t));
        std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
        return true;
    }
    // SDL converts in place in a buffer of the input's size times its multiplier; a slow
    // rate asks thousands of times the input, so a short file could demand gigabytes.
    if (length > static_cast<size_t>(MAX_SOUND_BUFFER_BYTES / static_cast<uint32_t>(cvt.len_mult)))
        return false;
    std::vector<Uint8> work(length * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0)
        return false;
    out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return true;
}

namespace {

// ALSA reports every failed step of its device search on stderr. While a device is opened
// here the reports are kept instead: on a machine without a sound card the game falls back
// to silence, and the first report tells why.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

std::string firstAlsaReport;
// SDL's device listing may report from a thread of its own: only the opening thread's
// reports are kept.
std::thread::id openingThread;

void keepAlsaReport(const char*, int, const char*, int error, const char* format, ...) {
    if (std::this_thread::get_id() != openingThread || !firstAlsaReport.empty())
        return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    firstAlsaReport = text;
    if (error != 0)
        firstAlsaReport += std::string(": ") + std::strerror(error < 0 ? -error : error);
}

class QuietAlsa {
public:
    QuietAlsa() {
        firstAlsaReport.clear();
        openingThread = std::this_thread::get_id();
        // The library SDL plays through; without it there is nothing to quieten.
        library_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library_)
            setHandler_ =
                reinterpret_cast<SetAlsaErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_)
            setHandler_(&keepAlsaReport);
    }
    ~QuietAlsa() {
        if (setHandler_)
            setHandler_(nullptr); // ALSA's own reporting again
        if (library_)
            dlclose(library_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    SetAlsaErrorHandler setHandler_ = nullptr;
};

class SdlAudio final : public Audio {
public:
    bool open() override {
        if (opens_ > 0) {
            ++opens_;
            return true;
        }
        failure_.clear();
        if (lingering_) {
            lingering_ = false;
            SDL_QuitSubSystem(SDL_INIT_AUDIO); // a fresh start: the driver may differ now
        }
        QuietAlsa quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            noteFailure();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = MIX_RATE;
        want.format = AUDIO_S16SYS;
        want.channels = MIX_CHANNELS;
        want.samples = 1024;
        want.callback = &SdlAudio::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        firstAlsaReport.clear(); // what SDL's listing of the devices met is no reason
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            noteFailure();
            // SDL's audio stays up until the next open: quitting it now would wait for its
            // device watcher to wake (a tenth of a second with ALSA), in the middle of the
            // start.
            lingering_ = true;
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        opens_ = 1;
        return true;
    }

    std::string openFailure() const override { return failure_; }

    void close() override {
        if (opens_ == 0 || --opens_ > 0)
            return;
        SDL_CloseAudioDevice(device_); // the callback has stopped when this returns
        device_ = 0;
        mixer_.clear();
        buffers_.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    SoundBufferId createBuffer(const WaveFormat& format, uint32_t bytes) override {
        if (opens_ == 0 || !isPlayableFormat(format, bytes))
            return NO_SOUND_BUFFER;
        SoundBufferId id = next_++;
        Buffer& b = buffers_[id];
        b.format = format;
        b.size = bytes;
        // A sound in the mixer's format is filled in the mixer's own samples; any other is
        // converted from its bytes once they are all there.
        if (isMixFormat(format))
            b.samples.assign((bytes + 1) / sizeof(int16_t), 0);
        else
            b.bytes.assign(bytes, 0);
        return id;
    }

    void* lock(SoundBufferId id, uint32_t& bytes) override {
        auto it = buffers_.find(id);
        if (it == buffers_.end() || it->second.filled)
            return nullptr;
        Buffer& b = it->second;
        b.locked = true;
        bytes = b.size;
        return b.bytes.empty() ? static_cast<void*>(b.samples.data()) : b.bytes.data();
    }

    bool unlock(SoundBufferId id) override {
        auto it = buffers_.find(id);
        if (it == buffers_.end() || !it->second.locked)
            return false;
        Buffer& b = it->second;
        b.locked = false;
        if (b.bytes.empty()) {
            b.samples.resize(b.size / (MIX_CHANNELS * sizeof(int16_t)) * MIX_CHANNELS);
        } else {
            if (!convertToMixFormat(b.format, b.bytes.data(), b.bytes.size(), b.samples))
                return false;
            std::vector<uint8_t>().swap(b.bytes); // the mixer's samples are all that is kept
        }
        SDL_LockAudioDevice(device_);
        mixer_.set(id, std::move(b.samples));
        SDL_UnlockAudioDevice(device_);
        b.filled = true;
        return true;
    }

    bool play(SoundBufferId id) override {
        auto it = buffers_.find(id);
        if (it == buffers_.end() || !it->second.filled)
            return false;
        SDL_LockAudioDevice(device_);
        bool started = mixer_.start(id);
        SDL_UnlockAudioDevice(device_);
        return started;
    }

    void release(SoundBufferId id) override {
        auto it = buffers_.find(id);
        if (it == buffers_.end())
            return;
        // Out of the voice table before its samples go.
        SDL_LockAudioDevice(device_);
        mixer_.remove(id);
        SDL_UnlockAudioDevice(device_);
        buffers_.erase(it);
    }

private:
    struct Buffer {
        WaveFormat format;
        uint32_t size = 0;            // as made
        std::vector<uint8_t> bytes;   // a sound to convert, until it is converted
        std::vector<int16_t> samples; // the mixer's, until they are handed to it
        bool locked = false;
        bool filled = false; // the samples are the mixer's now
    };

    void noteFailure() {
        const char* error = SDL_GetError();
        failure_ = error && *error ? error : "the sound device can't be opened";
        if (!firstAlsaReport.empty())
            failure_ += " (" + firstAlsaReport + ")";
    }

    static void SDLCALL callback(void* self, Uint8* stream, int length) {
        // SDL holds the device's lock while it calls this.
        static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<int16_t*>(stream),
                                                 static_cast<size_t>(length) / sizeof(int16_t));
    }

    int opens_ = 0;
    bool lingering_ = false; // SDL's audio initialised after a failed open
    std::string failure_;
    SDL_AudioDeviceID device_ = 0;
    AudioMixer mixer_;
    std::map<SoundBufferId, Buffer> buffers_;
    SoundBufferId next_ = 1;
};

Audio* installed = nullptr;

} // namespace

Audio& theAudio() {
    static SdlAudio* sdl = new SdlAudio; // never torn down behind SDL's back
    return installed ? *installed : *sdl;
}

void installAudio(Audio* audio) { installed = audio; }

} // namespace Quor::Platform::Host
