// An engine subsystem factory that leaves every subsystem empty: for what needs only the
// engine's application, such as its entity registry (no test framework needed).
#pragma once
#include "engine/base/EngineSubsystemFactory.h"
#include "engine/base/Subsystem.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/interface/InterfaceSubsystem.h"

#include <memory>

namespace QuorTest {

class EmptyFactory : public EngineSubsystemFactory {
public:
    Quor::Filesystem::StorageSubsystem*
    createStorageSubsystem(Engine&, std::unique_ptr<Quor::Filesystem::StorageDevice>&) override {
        return nullptr;
    }
    Quor::Base::Subsystem* createInputSubsystem(Engine&) override { return nullptr; }
    Quor::Interface::InterfaceSubsystem* createInterfaceSubsystem(Engine&) override {
        return nullptr;
    }
    Quor::Base::Subsystem* createGraphicsSubsystem(Engine&) override { return nullptr; }
    Quor::Base::Subsystem* createAudioSubsystem(Engine&) override { return nullptr; }
    Quor::Base::Subsystem* createGeometrySubsystem(Engine&) override { return nullptr; }
};

} // namespace QuorTest
