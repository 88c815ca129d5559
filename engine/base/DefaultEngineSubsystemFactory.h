// The engine's standard set of subsystems.
#pragma once
#include "engine/base/EngineSubsystemFactory.h"

class DefaultEngineSubsystemFactory : public EngineSubsystemFactory {
public:
    DefaultEngineSubsystemFactory() = default;

    // The storage subsystem with the native device as its first device.
    Quor::Filesystem::StorageSubsystem*
    createStorageSubsystem(Engine& engine,
                           std::unique_ptr<Quor::Filesystem::StorageDevice>& device) override;
    Quor::Base::Subsystem* createAudioSubsystem(Engine& engine) override;
    Quor::Base::Subsystem* createGraphicsSubsystem(Engine& engine) override;
    Quor::Base::Subsystem* createGeometrySubsystem(Engine& engine) override;
    Quor::Base::Subsystem* createInputSubsystem(Engine& engine) override;
    Quor::Interface::InterfaceSubsystem* createInterfaceSubsystem(Engine& engine) override;
};
