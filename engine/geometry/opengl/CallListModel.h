// A single-material model whose geometry lives in a display list, compiled at the first
// preRender and again after anything the list was compiled from changed. The material is
// applied at every draw and is not part of the list.
#pragma once
#include <cstdint>
#include "engine/geometry/SingleMaterialModelImpl.h"
#include "engine/platform/host/Video.h"

namespace Quor::Geometry::OpenGL {

class CallListModel : public SingleMaterialModelImpl {
public:
    using SingleMaterialModelImpl::getMaterial;
    using SingleMaterialModelImpl::getTransform;

    // The caller may change the placement through it, so the list is compiled again.
    Transform& getTransform() override;
    void setTransform(const Transform& transform) override;
    Graphics::Material* getMaterial() override;
    // Compiles again only when the new material differs from the old one in having a
    // texture on unit 0 or 1.
    void setMaterial(Graphics::Material* material) override;

    // Compiles the list when it is out of date.
    void preRender() override;
    // The material, then the list.
    void draw() override;
    virtual void invalidate() { dirty_ = true; }
    // What goes into the list; nothing here.
    virtual void compileGeometry() {}

    bool isDirty() const { return dirty_; }
    uint32_t getListName() const { return listName_; }
    bool hasSmoothNormals() const { return smoothNormals_; }

protected:
    CallListModel();
    ~CallListModel() override;

private:
    uint32_t listName_;
    bool smoothNormals_ = true;
    bool dirty_ = true;
    Platform::Host::GLContextId glContext_; // the context the list belongs to
};

} // namespace Quor::Geometry::OpenGL
