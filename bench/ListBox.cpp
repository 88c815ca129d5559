// A list box on a real OpenGL context (SDL's offscreen driver, software rendering): "fill"
// empties the list and adds N items, each addition measuring the content again; "draw" draws
// the desktop with a list of N items, which only reaches the rows in view.
#include "engine/interface/ListBox.h"
#include "engine/fonts/FontKey.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/io/Logger.h"

#include "bench/BenchSupport.h"
#include "bench/BenchWindow.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace Quor;
using namespace Quor::Interface;

class Scene {
public:
    Scene() {
        int32_t font = -1;
        gl.context->getFontManager()->loadFont(font, Fonts::FontKey("", 12));
        desktop = Desktop::create(nullptr, nullptr, gl.window.get());
        list = new ListBox(desktop.get());
        list->setBounds(rect(100, 100, 400, 500));
        desktop->getDesktopWindow()->addControl(list);
    }
    ~Scene() { desktop.reset(); }
    void fill(int count) {
        list->clear();
        for (int i = 0; i < count; ++i)
            list->addItem(ListControl::Item("Player number " + std::to_string(i)));
    }

    Bench::GLWindow gl; // first made, last gone
    Std::Ref<Desktop> desktop;
    ListBox* list = nullptr;
};

Scene& scene() {
    static Scene s;
    return s;
}

void fill(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state)
        s.fill(static_cast<int>(state.range(0)));
}
BENCHMARK(fill)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void draw(benchmark::State& state) {
    Scene& s = scene();
    s.fill(static_cast<int>(state.range(0)));
    glViewport(0, 0, 800, 600);
    for (auto _ : state) {
        s.gl.context->clear();
        s.desktop->render();
        glFinish();
    }
}
BENCHMARK(draw)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return Bench::runOffscreen(argc, argv);
}
