// The display adapter of the OpenGL driver: display 0 of the host. Switching the mode tests
// it first and leaves the display as it was when the host refuses it.
#pragma once
#include "engine/graphics/Adapter.h"

namespace Quor::Platform::Win32::Graphics::OpenGL {

class Adapter_Win32_OpenGL : public Quor::Graphics::Adapter {
public:
    // Starts with the display's current mode; throws "Couldn't read adapter's current
    // display settings" when it can't be read.
    explicit Adapter_Win32_OpenGL(Quor::Graphics::GraphicsDriver* driver);

    void enumerateDisplayModes(Quor::Graphics::DisplayModeVisitor& visitor) override;
    // The current mode is kept at once; another is tested and taken, or refused (false).
    bool setDisplayMode(const Quor::Graphics::DisplayMode& mode) override;
    void readCurrentDisplayMode(Quor::Graphics::DisplayMode& out) override;

    static Quor::Graphics::DisplayMode readDisplayMode();

protected:
    ~Adapter_Win32_OpenGL() override = default;
};

} // namespace Quor::Platform::Win32::Graphics::OpenGL
