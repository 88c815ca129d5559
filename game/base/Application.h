// The game's application object: "Vantor", version "v1.0".
#pragma once
#include "engine/base/BasicApplication.h"

#include <string>

namespace Vantor::Base {

class Application : public Quor::Base::BasicApplication {
public:
    static constexpr const char* NAME = "Vantor";
    static constexpr const char* VERSION = "v1.0";

    Application() : BasicApplication(NAME) {}

    const std::string& getVersion() const { return version_; }

    bool initialize() override;
    // Runs twice at shut-down (directly and from the application's kill); the second run
    // finds nothing left to do.
    bool shutdown() override;

private:
    std::string version_ = VERSION;
};

} // namespace Vantor::Base
