// Arbitrary bytes as "Quor.ini": loading must never crash, what it saves must load back to
// the same entries, and the window's place and size taken from it, fitted to a screen as the
// start-up does, must stay on that screen's size without overflowing.
#include "engine/base/Settings.h"
#include "engine/filesystem/StorageDevice.h"
#include "engine/graphics/DisplayMode.h"
#include "engine/graphics/SystemWindow.h"
#include "engine/io/InputStream.h"
#include "engine/io/Logger.h"
#include "engine/io/OutputStream.h"
#include "tests/support/StringInputStream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class BytesOutputStream : public OutputStream {
public:
    explicit BytesOutputStream(std::string& out) : out_(out) { markOpen(); }
    ~BytesOutputStream() override { closeQuietly(); }

protected:
    void doWriteBlock(const void* data, size_t count) override {
        out_.append(static_cast<const char*>(data), count);
    }

private:
    std::string& out_;
};

// One file in memory.
class MemoryDevice : public Quor::Filesystem::StorageDevice {
public:
    explicit MemoryDevice(std::string contents) : contents_(std::move(contents)) {}
    void getFileInfo(const Quor::Filesystem::Path& path,
                     Quor::Filesystem::FileInfo& result) override {
        result.set(this, path.getText());
    }
    bool list(const Quor::Filesystem::Path&, std::set<Quor::Filesystem::Path>&,
              const Quor::Filesystem::ListOptions&) override {
        return true;
    }
    InputStream* createInputStream(const Quor::Filesystem::Path&, bool, uint64_t) override {
        return new QuorTest::StringInputStream(contents_);
    }
    OutputStream* createOutputStream(const Quor::Filesystem::Path&, bool) override {
        contents_.clear();
        return new BytesOutputStream(contents_);
    }
    bool saveFile(const Quor::Filesystem::Path&,
                  const std::function<void(OutputStream&)>& write) override {
        std::string saved;
        BytesOutputStream out(saved);
        write(out);
        contents_ = saved;
        return true;
    }

private:
    std::string contents_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    theLogger.setLevel(0); // warnings about bad lines are expected here
    MemoryDevice device(std::string(reinterpret_cast<const char*>(data), size));
    Quor::Base::Settings settings(device, "Quor.ini");
    int i;
    bool b;
    for (const auto& entry : settings.getEntries()) {
        settings.tryGetInt(entry.first, i);
        settings.tryGetBool(entry.first, b);
    }
    // The window's getters must never throw after a load.
    Quor::BoundingBox2i rect;
    bool fullScreen = false;
    Quor::Graphics::SystemWindow::loadSettings(settings, rect, fullScreen);
    for (const Quor::Graphics::DisplayMode& screen :
         {Quor::Graphics::DisplayMode{1024, 768, 32, 60}, Quor::Graphics::DisplayMode{1, 1, 32, 0},
          Quor::Graphics::DisplayMode{16384, 16384, 32, 0}}) {
        Quor::BoundingBox2i fitted = rect;
        Quor::Graphics::SystemWindow::fitToScreen(fitted, screen);
        if (fitted.valid && (fitted.max[0] - fitted.min[0] > int(screen.width) ||
                             fitted.max[1] - fitted.min[1] > int(screen.height)))
            std::abort();
    }

    if (!settings.save(device))
        std::abort();
    Quor::Base::Settings again(device, "Quor.ini");
    if (again.getEntries() != settings.getEntries())
        std::abort();
    return 0;
}
