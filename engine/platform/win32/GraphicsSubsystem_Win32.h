// The graphics subsystem of this platform: it registers the "OpenGL" driver.
#pragma once
#include "engine/graphics/GraphicsSubsystem.h"

namespace Quor::Platform::Win32::Graphics {

class GraphicsSubsystem_Win32 : public Quor::Graphics::GraphicsSubsystem {
public:
    bool initialize() override;
};

} // namespace Quor::Platform::Win32::Graphics
