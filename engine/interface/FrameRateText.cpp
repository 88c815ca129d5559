#include "engine/interface/FrameRateText.h"

#include "engine/base/Engine.h"

#include <cstdio>

namespace Quor::Interface {

FrameRateText::FrameRateText(Desktop* desktop, int x, int y, bool)
    : Component(desktop), Control(desktop), x_(x), y_(y) {}

std::string FrameRateText::getText() const {
    Engine* engine = Engine::getInstance();
    char text[64];
    std::snprintf(text, sizeof text, "%.0ffps",
                  static_cast<double>(engine ? engine->getFrameRate() : 0.0f));
    return text;
}

} // namespace Quor::Interface
