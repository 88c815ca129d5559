// A recording audio host: a test sees the buffers made, what was written into them and every
// play; it can make any step fail. Installed for its lifetime.
#pragma once
#include "engine/platform/host/Audio.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace QuorTest {

// Keeps sound buffers as byte vectors in a map and takes each through one path: createBuffer makes
// it zeroed, lock hands out its bytes, unlock marks it filled, and play counts only after that. A
// filled buffer cannot be locked again, so its contents are written once. The failure flags are
// read at the moment of each call, so a test can flip them between two steps.
class FakeAudio : public Quor::Platform::Host::Audio {
public:
    using SoundBufferId = Quor::Platform::Host::SoundBufferId;
    using WaveFormat = Quor::Platform::Host::WaveFormat;

    FakeAudio() { Quor::Platform::Host::installAudio(this); }
    ~FakeAudio() override { Quor::Platform::Host::installAudio(nullptr); }
    // A copy's destructor would pass null to installAudio while the original is still in use.
    FakeAudio(const FakeAudio&) = delete;
    FakeAudio& operator=(const FakeAudio&) = delete;

    struct Buffer {
        WaveFormat format;
        std::vector<uint8_t> bytes;
        bool locked = false;
        bool filled = false;
        int plays = 0;
    };
    std::map<SoundBufferId, Buffer> buffers; // the live buffers
    std::vector<SoundBufferId> released;
    int opens = 0; // open minus close
    bool openFails = false;
    bool createFails = false;
    bool lockFails = false;
    bool unlockFails = false;
    bool playFails = false;

    std::string failure = "no sound card"; // what a failed open gives as its reason

    bool open() override {
        if (openFails)
            return false;
        ++opens;
        return true;
    }
    // Follows the flag as it stands now, not the result of the last open.
    std::string openFailure() const override { return openFails ? failure : ""; }
    void close() override {
        // A close without a matching open is ignored, so the count cannot go below zero.
        if (opens > 0)
            --opens;
    }
    SoundBufferId createBuffer(const WaveFormat& format, uint32_t bytes) override {
        // Both size limits are themselves accepted, and at least one open must be outstanding.
        if (createFails || opens == 0 || bytes < Quor::Platform::Host::MIN_SOUND_BUFFER_BYTES ||
            bytes > Quor::Platform::Host::MAX_SOUND_BUFFER_BYTES)
            return Quor::Platform::Host::NO_SOUND_BUFFER;
        // Ids count up and are not reused, so an entry in released cannot be mistaken for a later
        // buffer.
        SoundBufferId id = next_++;
        buffers[id].format = format;
        buffers[id].bytes.assign(bytes, 0);
        return id;
    }
    void* lock(SoundBufferId id, uint32_t& bytes) override {
        auto it = buffers.find(id);
        if (lockFails || it == buffers.end() || it->second.filled)
            return nullptr;
        it->second.locked = true;
        bytes = static_cast<uint32_t>(it->second.bytes.size());
        // The pointer leads straight into the stored vector and dies with the buffer on release.
        return it->second.bytes.data();
    }
    bool unlock(SoundBufferId id) override {
        auto it = buffers.find(id);
        if (unlockFails || it == buffers.end() || !it->second.locked)
            return false;
        it->second.locked = false;
        it->second.filled = true;
        return true;
    }
    bool play(SoundBufferId id) override {
        auto it = buffers.find(id);
        if (playFails || it == buffers.end() || !it->second.filled)
            return false;
        ++it->second.plays;
        return true;
    }
    void release(SoundBufferId id) override {
        // erase returns 0 for an unknown id, so a second release is not recorded.
        if (buffers.erase(id))
            released.push_back(id);
    }

private:
    SoundBufferId next_ = 1;
};

} // namespace QuorTest
