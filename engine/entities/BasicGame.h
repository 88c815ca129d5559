// The game the engine's basic application runs: its levels are basic levels, and the key
// "P" pauses and resumes everything that runs on its clock.
#pragma once
#include "engine/entities/DefaultGame.h"

namespace Quor::Entities {

class BasicGame : public DefaultGame {
public:
    explicit BasicGame(Base::Application* application) : DefaultGame(application) {}

    bool isDemo() const { return demo_; }
    void setDemo(bool demo) { demo_ = demo; }

    // Throws "Bad Level type, must be BasicLevel" for a level that is not a basic level,
    // keeping the current one.
    void setLevel(Level* level) override;
    // "P" pressed this frame toggles the clock's scale (exactly 0 becomes 1, anything else
    // 0); then the children's check pass.
    bool update() override;

private:
    bool demo_ = false;
};

} // namespace Quor::Entities
