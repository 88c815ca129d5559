/*
 * Keeps the registered drivers in a vector of references and finds them through a map of raw
 * pointers. The map relies on the vector's references, so shutdown empties it first.
 */
#include "engine/graphics/GraphicsSubsystem.h"

#include "engine/graphics/GraphicsDriver.h"

namespace Quor::Graphics {

GraphicsSubsystem::GraphicsSubsystem() : Subsystem("Graphics Subsystem") {}

// The qualified call runs this class's own version; after an earlier shutdown it finds both
// containers empty and releases nothing.
GraphicsSubsystem::~GraphicsSubsystem() { GraphicsSubsystem::shutdown(); }

void GraphicsSubsystem::shutdown() {
    driversByName_.clear();
    // The list is empty before the first driver is released.
    std::vector<Std::Ref<GraphicsDriver>> released;
    released.swap(drivers_);
    for (Std::Ref<GraphicsDriver>& driver : released)
        driver.reset();
}

void GraphicsSubsystem::registerDriver(const Std::Ref<GraphicsDriver>& driver) {
    if (!driver || !driver->initialize())
        return;
    drivers_.push_back(driver);
    driversByName_[driver->getName()] = driver.get();
}

GraphicsDriver* GraphicsSubsystem::getDriver(const std::string& name) const {
    auto it = driversByName_.find(name);
    return it == driversByName_.end() ? nullptr : it->second;
}

} // namespace Quor::Graphics
