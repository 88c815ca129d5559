/*
 * Adds the OpenGL driver to the subsystem after the base has initialized.
 */
#include "engine/platform/win32/GraphicsSubsystem_Win32.h"

#include "engine/platform/win32/GraphicsDriver_Win32_OpenGL.h"

namespace Quor::Platform::Win32::Graphics {

bool GraphicsSubsystem_Win32::initialize() {
    GraphicsSubsystem::initialize();
    // The Ref takes over the new driver's first reference.
    registerDriver(
        Std::Ref<Quor::Graphics::GraphicsDriver>(new OpenGL::GraphicsDriver_Win32_OpenGL));
    return true;
}

} // namespace Quor::Platform::Win32::Graphics
