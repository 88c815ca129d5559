/*
 * Turns files into sounds and tracks those alive. Each sound adds itself to the set and leaves it
 * when destroyed, so the set owns nothing. loadSound checks that the file exists, then leaves the
 * rest to the derived class's createSound.
 */
#include "engine/audio/AudioSubsystemImpl.h"

#include "engine/audio/Sound.h"
#include "engine/filesystem/FileInfo.h"
#include "engine/filesystem/Path.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/io/Logger.h"
#include "engine/std/ErrorText.h"

#include <exception>
#include <string>

namespace Quor::Audio {

namespace {

// The silent sound: played in place of every sound that couldn't be had.
class NullSound final : public Sound {
public:
    explicit NullSound(AudioSubsystemImpl* subsystem) : Sound(subsystem) {}
    bool play() override { return false; }
};

void logFailure(const Quor::Filesystem::Path& path, const std::string& why) {
    theLogger.print(3, "Couldn't load the sound \"")
        .print(3, path.c_str())
        .print(3, "\": ")
        .print(3, why)
        .println(3);
}

} // namespace

// The silent sound joins sounds_ here, so the live count starts at 1; sounds_ must stay declared
// before silentSound_.
AudioSubsystemImpl::AudioSubsystemImpl() : silentSound_(new NullSound(this)) {}

AudioSubsystemImpl::~AudioSubsystemImpl() {
    silentSound_.reset();
    // A sound that outlives the subsystem would otherwise call removeSound on a destroyed object
    // from its own destructor.
    for (Sound* sound : sounds_)
        sound->subsystem_ = nullptr;
    sounds_.clear();
}

Quor::Std::Ref<Sound> AudioSubsystemImpl::getSilentSound() { return silentSound_; }

Quor::Std::Ref<Sound> AudioSubsystemImpl::loadSound(Quor::Filesystem::StorageDevice& device,
                                                    const Quor::Filesystem::Path& path) {
    Quor::Filesystem::FileInfo info;
    device.getFileInfo(path, info);
    Quor::Std::Ref<Sound> result;
    if (!info.exists()) {
        logFailure(path, "no such file");
        return result;
    }
    try {
        result = createSound(info);
    } catch (...) {
        logFailure(path, Quor::Std::describeError(std::current_exception()));
        result.reset();
    }
    return result;
}

} // namespace Quor::Audio
