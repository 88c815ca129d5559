// A disk on gluDisk, facing -z (the interface draws it under its flipped projection). It is
// drawn with its disk slices; the circular slice count is kept but not used.
#pragma once
#include "engine/geometry/Disk.h"
#include "engine/geometry/opengl/CircularQuadric_OpenGL.h"

namespace Quor::Geometry::OpenGL {

class Disk_OpenGL : public virtual Disk, public CircularQuadric_OpenGL {
public:
    Disk_OpenGL(float outerRadius, float innerRadius);

    float getInnerRadius() const override { return innerRadius_; }
    void setInnerRadius(float value) override { change(innerRadius_, value); }
    uint32_t getDiskSlices() const override { return diskSlices_; }
    void setDiskSlices(uint32_t value) override { change(diskSlices_, value); }

    void drawQuadric() override;

protected:
    ~Disk_OpenGL() override = default;

private:
    float innerRadius_;
    uint32_t diskSlices_ = 16;
};

} // namespace Quor::Geometry::OpenGL
