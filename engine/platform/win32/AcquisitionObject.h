// A named guard of a process-wide resource: made, it acquires the resource; shut down or
// deleted, it releases it, once. A release that fails is logged at level 2.
#pragma once
#include <functional>
#include <string>

namespace Quor::Platform::Win32 {

class AcquisitionObject {
public:
    using Function = std::function<bool()>;

    // Without an acquire function the resource counts as acquired.
    AcquisitionObject(const std::string& name, Function acquire, Function release);
    ~AcquisitionObject();
    AcquisitionObject(const AcquisitionObject&) = delete;
    AcquisitionObject& operator=(const AcquisitionObject&) = delete;

    // Releases the resource when it was acquired; a second shutdown does nothing.
    void shutdown();

    const std::string& getName() const { return name_; }
    bool isAcquired() const { return acquired_; }

private:
    std::string name_;
    Function release_;
    bool acquired_;
};

} // namespace Quor::Platform::Win32
