// A named updatable that owns one update list and forwards each step to it. A subsystem
// that overrides a step calls the base step where it wants its members stepped.
#pragma once
#include "engine/base/Updatable.h"
#include "engine/base/UpdateList.h"

#include <memory>
#include <string>

namespace Quor::Base {

class Subsystem : public virtual Updatable {
public:
    explicit Subsystem(const std::string& name);
    ~Subsystem() override;
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;

    void update() override;
    void render() override;
    void postRender() override;

    const std::string& getName() const { return name_; }
    UpdateList& getUpdateList() { return *updateList_; }

private:
    std::string name_;
    std::unique_ptr<UpdateList> updateList_;
};

} // namespace Quor::Base
