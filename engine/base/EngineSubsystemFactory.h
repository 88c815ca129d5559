// Makes the engine's subsystems. The program hands one to the engine at start-up; the
// engine calls the six operations in its own order (storage, input, interface, graphics,
// audio, geometry) and owns what they return.
//
// Input, graphics, audio and geometry are plain subsystems here until their modules give
// them their own types; a factory may leave any of them empty, and the engine then passes
// over that slot in every step.
#pragma once
#include <memory>

class Engine;

namespace Quor::Base {
class Subsystem;
}
namespace Quor::Filesystem {
class StorageDevice;
class StorageSubsystem;
} // namespace Quor::Filesystem
namespace Quor::Interface {
class InterfaceSubsystem;
}

class EngineSubsystemFactory {
public:
    virtual ~EngineSubsystemFactory() = default;

    // device holds the engine's native storage device; the factory may take it out.
    virtual Quor::Filesystem::StorageSubsystem*
    createStorageSubsystem(Engine& engine,
                           std::unique_ptr<Quor::Filesystem::StorageDevice>& device) = 0;
    virtual Quor::Base::Subsystem* createAudioSubsystem(Engine& engine) = 0;
    virtual Quor::Base::Subsystem* createGraphicsSubsystem(Engine& engine) = 0;
    virtual Quor::Base::Subsystem* createGeometrySubsystem(Engine& engine) = 0;
    virtual Quor::Base::Subsystem* createInputSubsystem(Engine& engine) = 0;
    virtual Quor::Interface::InterfaceSubsystem* createInterfaceSubsystem(Engine& engine) = 0;

protected:
    EngineSubsystemFactory() = default;
    EngineSubsystemFactory(const EngineSubsystemFactory&) = delete;
    EngineSubsystemFactory& operator=(const EngineSubsystemFactory&) = delete;
};
