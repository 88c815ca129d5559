// A display adapter: the modes its display offers, the mode it had when the adapter was made
// and the mode last set. The last release restores the initial mode, so a full-screen switch
// never outlives the program.
#pragma once
#include "engine/graphics/DisplayMode.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Graphics {

class GraphicsDriver;

// Receives the modes of an adapter: begin, visit for each mode while it answers 1, end.
class DisplayModeVisitor {
public:
    virtual ~DisplayModeVisitor() = default;
    virtual void begin() = 0;
    virtual int visit(const DisplayMode& mode) = 0;
    virtual void end() = 0;
};

class Adapter : public Std::ReferencedObjectImpl {
public:
    Adapter(const Adapter&) = delete;
    Adapter& operator=(const Adapter&) = delete;

    virtual void enumerateDisplayModes(DisplayModeVisitor& visitor) = 0;
    // Records the mode as the current one; a platform switches the display first.
    virtual bool setDisplayMode(const DisplayMode& mode);
    // The mode the display has now.
    virtual void readCurrentDisplayMode(DisplayMode& out) = 0;

    // Puts the initial mode back before the object goes.
    void destroy() override;

    GraphicsDriver* getDriver() const { return driver_; }
    const DisplayMode& getInitialMode() const { return initialMode_; }
    const DisplayMode& getCurrentMode() const { return currentMode_; }

protected:
    // The driver is not counted.
    Adapter(GraphicsDriver* owner, const DisplayMode& mode)
        : driver_(owner), initialMode_(mode), currentMode_(mode) {}
    ~Adapter() override = default;

private:
    GraphicsDriver* driver_;
    DisplayMode initialMode_;
    DisplayMode currentMode_;
};

} // namespace Quor::Graphics
