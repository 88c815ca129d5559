// Draws what lies behind a client window's content.
#pragma once

namespace Quor::Interface {

class ClientWindow;

class BackgroundRenderer {
public:
    virtual ~BackgroundRenderer() = default;
    virtual void render(ClientWindow* window) = 0;
};

} // namespace Quor::Interface
