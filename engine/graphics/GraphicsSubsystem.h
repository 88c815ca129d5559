// The graphics subsystem: the graphics drivers, in the order they were registered and by
// name. A platform's subsystem registers its drivers in initialize.
#pragma once
#include "engine/base/Subsystem.h"
#include "engine/std/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace Quor::Graphics {

class GraphicsDriver;

class GraphicsSubsystem : public Base::Subsystem {
public:
    GraphicsSubsystem();
    // Releases the drivers as shutdown does.
    ~GraphicsSubsystem() override;

    virtual bool initialize() { return true; }
    // Forgets the names, then releases every driver.
    virtual void shutdown();

    // The driver's initialize decides: a driver that fails it is dropped; one that passes is
    // listed and found by its name from then on (a later driver of the same name is found in
    // its place).
    void registerDriver(const Std::Ref<GraphicsDriver>& driver);
    // None when no driver has the name.
    GraphicsDriver* getDriver(const std::string& name) const;
    const std::vector<Std::Ref<GraphicsDriver>>& getDrivers() const { return drivers_; }

private:
    std::vector<Std::Ref<GraphicsDriver>> drivers_;
    std::map<std::string, GraphicsDriver*> driversByName_;
};

} // namespace Quor::Graphics
