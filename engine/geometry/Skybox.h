// The sky of a level: a cube of half-size 2 around the viewer with one textured face per
// side. Its file name gives the six face images: a suffix per face goes in before the
// extension, first the numbered one, then the lettered one ("Levels/Sky.bmp" gives
// "Levels/Sky0001.bmp", else "Levels/Sky_rt.bmp", for +x). A face without an image is drawn
// in the unlit base material's colour.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "engine/geometry/ModelImpl.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/ModifiedTextureMaterial.h"
#include "engine/graphics/VertexBuffer.h"

namespace Quor::Geometry {

class Skybox : public ModelImpl {
public:
    static constexpr uint32_t FACE_COUNT = 6;
    static constexpr uint32_t VERTICES_PER_FACE = 6;

    explicit Skybox(const std::string& fileName);

    // One draw per face, in the order +x, -x, +y, -y, +z, -z.
    void draw() override;

    // Raises the cube by 2 x percent / 100 along z through the placement.
    void setElevation(float percent);

    // The two names tried for a face, in order.
    static std::string faceFileName(const std::string& fileName, uint32_t face, int suffix);
    Graphics::ModifiedTextureMaterial* getFaceMaterial(uint32_t face) const {
        return faceMaterials_[face].get();
    }
    Graphics::FullMaterial* getBaseMaterial() const { return baseMaterial_.get(); }
    Graphics::VertexBuffer* getVertexBuffer() const { return vertexBuffer_.get(); }

protected:
    ~Skybox() override = default;

private:
    Std::Ref<Graphics::FullMaterial> baseMaterial_;
    Std::Ref<Graphics::ModifiedTextureMaterial> faceMaterials_[FACE_COUNT];
    std::unique_ptr<Graphics::VertexBuffer> vertexBuffer_;
};

} // namespace Quor::Geometry
