/*
 * Answers every createSound with the shared silent sound, leaving the file unread.
 */
#include "engine/audio/NullAudioSubsystem.h"

#include "engine/audio/Sound.h"

namespace Quor::Audio {

Quor::Std::Ref<Sound> NullAudioSubsystem::createSound(const Quor::Filesystem::FileInfo&) {
    return getSilentSound();
}

} // namespace Quor::Audio
