// The interface's share of a frame on a real OpenGL context (SDL's offscreen driver,
// software rendering): a desktop of 8 dialogs with 16 framed controls each over an
// 800 x 600 window. "route" is the per-frame input processing with the cursor moving across
// the dialogs (every frame a move down the tree, a hover change at each edge); "draw" is
// the desktop's drawing, finished on the GPU.
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/input/InputSubsystem_Win32.h"
#include "engine/interface/Control.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/Window.h"
#include "engine/io/Logger.h"
#include "engine/platform/host/Input.h"

#include "bench/BenchWindow.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace Quor;
using namespace Quor::Interface;

class Scene {
public:
    Scene() {
        input = std::make_unique<Input::InputSubsystem_Win32>();
        input->createDevice(Input::InputSubsystem::MOUSE, nullptr);
        input->createDevice(Input::InputSubsystem::KEYBOARD, nullptr);
        desktop = Desktop::create(nullptr, input.get(), gl.window.get());
        for (int d = 0; d < 8; ++d) {
            auto* dialog = new Window(desktop.get(), true);
            const int x = 20 + 95 * d, y = 40 + 50 * d;
            dialog->setBounds(rect(x, y, x + 180, y + 200));
            for (int c = 0; c < 16; ++c) {
                struct Plain : Control {
                    explicit Plain(Desktop* desk) : Component(desk), Control(desk) {}
                };
                auto* control = new Plain(desktop.get());
                control->setBackgroundVisible(true);
                control->setFrameVisible(true);
                control->setBounds(rect(10 + 40 * (c % 4), 10 + 45 * (c / 4), 45 + 40 * (c % 4),
                                        50 + 45 * (c / 4)));
                dialog->addControl(control);
            }
            desktop->getDesktopWindow()->addChild(dialog, ParentWindow::FRONT);
        }
    }
    ~Scene() {
        desktop.reset();
        input.reset();
    }

    Bench::GLWindow gl; // first made, last gone
    std::unique_ptr<Input::InputSubsystem_Win32> input;
    Std::Ref<Desktop> desktop;
};

Scene& scene() {
    static Scene s;
    return s;
}

void route(benchmark::State& state) {
    Scene& s = scene();
    int step = 0;
    for (auto _ : state) {
        // The cursor sweeps the screen; the host reads it where the mouse polls.
        Platform::Host::theInput().setCursorPosition(step % 800, 300);
        step += 7;
        s.input->update();
        s.input->render();
        s.desktop->update();
        s.input->postRender();
    }
}
BENCHMARK(route);

void draw(benchmark::State& state) {
    Scene& s = scene();
    glViewport(0, 0, 800, 600);
    for (auto _ : state) {
        s.gl.context->clear();
        s.desktop->render();
        glFinish();
    }
}
BENCHMARK(draw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("QUOR_NO_MESSAGE_BOX", "1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
