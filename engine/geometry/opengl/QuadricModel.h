// A display-list model drawn with a GLU quadric object, which it owns.
#pragma once
#include "engine/geometry/opengl/CallListModel.h"

struct GLUquadric;

namespace Quor::Geometry::OpenGL {

class QuadricModel : public CallListModel {
public:
    // The quadric's style, normals and texture coordinates (only for a textured first
    // layer).
    void compileGeometry() override;

    bool isWireframe() const { return wireframe_; }

protected:
    QuadricModel();
    ~QuadricModel() override;

    GLUquadric* quadric;

private:
    bool wireframe_ = false;
};

} // namespace Quor::Geometry::OpenGL
