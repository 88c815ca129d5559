#include "engine/base/DefaultEngineSubsystemFactory.h"

#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/CreateAudioSubsystem.h"
#include "engine/base/Subsystem.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/filesystem/StorageSubsystem.h"
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/interface/InterfaceSubsystem.h"

Quor::Filesystem::StorageSubsystem*
DefaultEngineSubsystemFactory::createStorageSubsystem(Engine&,
                                                      std::unique_ptr<Quor::Filesystem::StorageDevice>& device) {
    auto* storage = new Quor::Filesystem::StorageSubsystem;
    storage->addDevice(device.release());
    return storage;
}

// The mouse, then the keyboard. The engine's window is made after the input subsystem, so
// the devices get none.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createInputSubsystem(Engine&) {
    auto* input = new Quor::Input::InputSubsystem_Win32;
    input->createDevice(Quor::Input::InputSubsystem::MOUSE, nullptr);
    input->createDevice(Quor::Input::InputSubsystem::KEYBOARD, nullptr);
    return input;
}

Quor::Interface::InterfaceSubsystem* DefaultEngineSubsystemFactory::createInterfaceSubsystem(Engine&) {
    return new Quor::Interface::InterfaceSubsystem;
}

// The graphics subsystem with its "OpenGL" driver, the window and its render context are made
// here once the graphics module exists.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createGraphicsSubsystem(Engine&) { return nullptr; }

// The audio subsystem on the sound device for the engine's window; the silent one when the
// device can't be opened. Until the engine has a window there is none to give, and the
// silent subsystem stands in.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createAudioSubsystem(Engine&) {
    return Quor::Audio::createAudioSubsystem(nullptr);
}

// The render context's geometry subsystem is taken here once the geometry module exists.
Quor::Base::Subsystem* DefaultEngineSubsystemFactory::createGeometrySubsystem(Engine&) { return nullptr; }
