// A geometry subsystem whose disks draw nothing but write down each draw: the radii, the
// colour and the view's translation they were drawn with, in the interface's recording
// context. For the radio buttons without a graphics library.
#pragma once
#include "engine/geometry/Cylinder.h"
#include "engine/geometry/Disk.h"
#include "engine/geometry/GeometrySubsystem.h"
#include "engine/geometry/SingleMaterialModelImpl.h"
#include "engine/geometry/Sphere.h"
#include "engine/graphics/MatrixMode.h"

#include "tests/support/InterfaceRenderContext.h"

#include <vector>

namespace QuorTest {

// Draws from several disks end up in one list, which a test reads from the subsystem that made
// them. createDisk gives each new disk a reference to that list, and each draw() call appends one
// entry, so the entries stand in the order of the draw calls. Nothing here empties the list, so a
// test that wants only its latest draws has to clear it first.
struct DiskDraw {
    float outer = 0.0f;
    float inner = 0.0f;
    Vector4f colour;
    Quor::Vector3f at;
};

class FakeDisk : public Quor::Geometry::Disk, public Quor::Geometry::SingleMaterialModelImpl {
public:
    FakeDisk(std::vector<DiskDraw>& log, float outer, float inner)
        : log_(log), outer_(outer), inner_(inner) {}

    float getRadius() const override { return outer_; }
    void setRadius(float radius) override { outer_ = radius; }
    uint32_t getSlices() const override { return 16; }
    void setSlices(uint32_t) override {}
    float getInnerRadius() const override { return inner_; }
    void setInnerRadius(float radius) override { inner_ = radius; }
    uint32_t getDiskSlices() const override { return 1; }
    void setDiskSlices(uint32_t) override {}

    // The base draw runs first, so a colour it sets in the context is already in place when the
    // colour is read. The cast is unchecked: the disk may only be drawn with an
    // InterfaceRenderContext.
    void draw() override {
        SingleMaterialModelImpl::draw();
        auto& context = static_cast<InterfaceRenderContext&>(renderContext());
        const Quor::Matrix44f& view = context.top(Quor::Graphics::MatrixMode::VIEW);
        log_.push_back(DiskDraw{outer_, inner_, context.getColour(),
                                Quor::Vector3f(view.at(0, 3), view.at(1, 3), view.at(2, 3))});
    }

private:
    // Refers to the creating subsystem's list, so that subsystem must still exist whenever the
    // disk draws.
    std::vector<DiskDraw>& log_;
    float outer_;
    float inner_;
};

class FakeDisks : public Quor::Geometry::GeometrySubsystem {
public:
    void createDisk(Quor::Std::Ref<Quor::Geometry::Disk>& out, float outer, float inner) override {
        out = Quor::Std::Ref<Quor::Geometry::Disk>(new FakeDisk(draws, outer, inner));
    }
    // Leaves the reference null, so code under test may ask for a sphere but must not use one.
    void createSphere(Quor::Std::Ref<Quor::Geometry::Sphere>& out, float) override {
        out = nullptr;
    }
    void createCylinder(Quor::Std::Ref<Quor::Geometry::Cylinder>& out, float, float,
                        bool) override {
        out = nullptr;
    }

    std::vector<DiskDraw> draws;
};

} // namespace QuorTest
