// A display adapter with a mode the test gives, and a system window on it that asks the
// system nothing but writes down what it would have asked (the title, the outer rectangle),
// the system answering as told. Neither needs a graphics library.
#pragma once
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"

#include <string>
#include <vector>

namespace QuorTest {

class FakeAdapter : public Quor::Graphics::Adapter {
public:
    explicit FakeAdapter(const Quor::Graphics::DisplayMode& mode,
                         std::vector<Quor::Graphics::DisplayMode>* calls = nullptr)
        : Adapter(nullptr, mode), calls_(calls) {}
    void enumerateDisplayModes(Quor::Graphics::DisplayModeVisitor&) override {}
    bool setDisplayMode(const Quor::Graphics::DisplayMode& mode) override {
        if (calls_)
            calls_->push_back(mode);
        return Adapter::setDisplayMode(mode);
    }
    void readCurrentDisplayMode(Quor::Graphics::DisplayMode& out) override {
        out = getCurrentMode();
    }

private:
    std::vector<Quor::Graphics::DisplayMode>* calls_;
};

class FakeSystemWindow : public Quor::Graphics::SystemWindow {
public:
    FakeSystemWindow(Quor::Graphics::Adapter* adapter, const Quor::BoundingBox2i& client,
                     bool fullScreen = false)
        : SystemWindow(adapter, nullptr, client, fullScreen) {}
    void applyTitle(const std::string& t) override { calls.push_back("title " + t); }
    bool applyRect(const Quor::BoundingBox2i& outer) override {
        calls.push_back("rect " + text(outer));
        return accept;
    }

    // "x0,y0-x1,y1", or "invalid".
    static std::string text(const Quor::BoundingBox2i& r) {
        if (!r.valid)
            return "invalid";
        return std::to_string(r.min[0]) + "," + std::to_string(r.min[1]) + "-" +
               std::to_string(r.max[0]) + "," + std::to_string(r.max[1]);
    }

    std::vector<std::string> calls;
    bool accept = true;
};

} // namespace QuorTest
