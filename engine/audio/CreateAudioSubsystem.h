// Makes the engine's audio subsystem: the one on the sound device, or the silent one when
// that can't be made. The result carries the maker's reference.
#pragma once

namespace Quor::Graphics {
class SystemWindow;
}

namespace Quor::Audio {

class AudioSubsystem;

AudioSubsystem* createAudioSubsystem(Quor::Graphics::SystemWindow* window);

} // namespace Quor::Audio
