// A sound that the audio subsystem made, played once per play. Sounds are held by
// reference (Ref); each knows the subsystem that made it without holding it.
#pragma once
#include "engine/std/ReferencedObject.h"

namespace Quor::Audio {

class AudioSubsystemImpl;

class Sound : public Quor::Std::ReferencedObjectImpl {
public:
    // Starts the sound; true when it started.
    virtual bool play() = 0;

    // Null once the subsystem has gone.
    AudioSubsystemImpl* getAudioSubsystem() const { return subsystem_; }

protected:
    // Joins the subsystem's live sounds.
    explicit Sound(AudioSubsystemImpl* subsystem);
    // Leaves them.
    ~Sound() override;

private:
    friend class AudioSubsystemImpl;
    AudioSubsystemImpl* subsystem_;
};

} // namespace Quor::Audio
