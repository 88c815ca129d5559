/*
 * Draws a textured cube, seen from inside, from one static vertex buffer. The constructor loads
 * each face's texture and makes it current before it fills the buffer, because the texture
 * coordinates depend on the texture sizes. The face number ties everything together: it selects
 * the corners, the file suffixes, the material and the run of vertices that drawing uses.
 */
#include "engine/geometry/Skybox.h"

#include <cstring>
#include "engine/base/Engine.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/HardwareSurface.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/graphics/TextureManager.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/image/SoftwareSurface.h"

namespace Quor::Geometry {

namespace {

// A cube of side 4 about the origin. The quads below list these corners counter-clockwise as seen
// from inside, so reordering either table can turn faces away from the viewer.
const float CORNERS[8][3] = {
    {2, 2, 2},  {2, -2, 2},  {2, -2, -2},  {2, 2, -2},
    {-2, 2, 2}, {-2, 2, -2}, {-2, -2, -2}, {-2, -2, 2},
};

// Quad corners A, B, C, D of each face.
const int QUADS[Skybox::FACE_COUNT][4] = {
    {0, 3, 2, 1}, {7, 6, 5, 4}, {4, 5, 3, 0}, {1, 2, 6, 7}, {7, 4, 0, 1}, {5, 6, 2, 3},
};

// The second suffix of a face is tried only when the first gives no texture.
const char* const SUFFIXES[Skybox::FACE_COUNT][2] = {
    {"0001", "_rt"}, {"0003", "_lf"}, {"0002", "_ft"},
    {"0004", "_bk"}, {"0005", "_up"}, {"0006", "_dn"},
};

// The texture's size in pixels: its uploaded surface's, or its image's before the upload;
// (0, 0) when it has neither.
void textureSize(const Graphics::Texture& texture, uint32_t& width, uint32_t& height) {
    width = height = 0;
    if (const auto& surface = texture.getHardwareSurface()) {
        width = surface->getWidth();
        height = surface->getHeight();
    }
    if ((width == 0 || height == 0) && !texture.getLevels().empty() && texture.getLevels()[0]) {
        width = texture.getLevels()[0]->getWidth();
        height = texture.getLevels()[0]->getHeight();
    }
}

// The order and tight packing must match the T2F_V3F format the buffer is created with: texture
// coordinates first, then the position.
struct SkyVertex {
    float u, v, x, y, z;
};
static_assert(sizeof(SkyVertex) == 20, "T2F_V3F");

} // namespace

// The suffix goes in before the last dot, or at the end when there is none: for face 0, "sky.tga"
// gives "sky0001.tga" and then "sky_rt.tga".
std::string Skybox::faceFileName(const std::string& fileName, uint32_t face, int suffix) {
    const size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    return stem + SUFFIXES[face][suffix] + extension;
}

Skybox::Skybox(const std::string& fileName) : baseMaterial_(new Graphics::FullMaterial()) {
    baseMaterial_->setLit(false);
    Graphics::RenderContext& context = renderContext();
    vertexBuffer_ = context.createVertexBuffer(FACE_COUNT * VERTICES_PER_FACE * sizeof(SkyVertex),
                                               Graphics::BufferUsage::STATIC_DRAW,
                                               Graphics::VertexFormat::T2F_V3F.getOrdinal());

    Graphics::TextureManager* textures = Engine::getInstance()->getTextureManager();
    for (uint32_t face = 0; face < FACE_COUNT; ++face) {
        faceMaterials_[face] = Std::Ref<Graphics::ModifiedTextureMaterial>(
            new Graphics::ModifiedTextureMaterial(Std::Ref<Graphics::Material>(baseMaterial_)));
        // The base layer's texture stays in place when neither file name yields one.
        faceMaterials_[face]->setTexture(baseMaterial_->getLayer(0)->getTexture());
        for (int suffix = 0; suffix < 2; ++suffix) {
            const Std::Ref<Graphics::Texture>& texture =
                textures->get(Filesystem::Path(faceFileName(fileName, face, suffix)),
                              Graphics::TextureLoadParameters());
            if (!texture)
                continue;
            faceMaterials_[face]->setTexture(texture);
            // Made current once, so that the texture is uploaded and knows its size.
            context.useMaterial(faceMaterials_[face].get());
            break;
        }
    }
    // Goes back to the default material after the loop has made face materials current.
    context.useMaterial(nullptr);

    void* data = vertexBuffer_->lock(Graphics::BufferAccess::OVERWRITE);
    auto* out = static_cast<SkyVertex*>(data);
    // Writes the faces in order and without gaps, which draw relies on to find a face by its
    // number alone.
    for (uint32_t face = 0; face < FACE_COUNT; ++face) {
        // Half a texel in from every edge, so that the faces don't show their neighbours'
        // edge texels; an untextured face gets zeros.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        if (const Graphics::Texture* texture = faceMaterials_[face]->getTexture().get()) {
            uint32_t w, h;
            textureSize(*texture, w, h);
            // A width of 256 gives 1/512, so u runs from about 0.002 to 0.998. A size of 0 gives
            // no inset instead of a division by zero.
            const float hu = w ? 1.0f / (2.0f * static_cast<float>(w)) : 0.0f;
            const float hv = h ? 1.0f / (2.0f * static_cast<float>(h)) : 0.0f;
            u0 = hu, v0 = hv, u1 = 1.0f - hu, v1 = 1.0f - hv;
        }
        // On the four side faces A and D are the upper corners (z = 2), so v1 belongs to the top
        // edge.
        const float uv[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}}; // A, B, C, D
        const int order[VERTICES_PER_FACE] = {0, 1, 2, 0, 2, 3};         // A B C, A C D
        for (int corner : order) {
            const float* p = CORNERS[QUADS[face][corner]];
            *out++ = SkyVertex{uv[corner][0], uv[corner][1], p[0], p[1], p[2]};
        }
    }
    vertexBuffer_->unlock(data);
}

void Skybox::draw() {
    Graphics::RenderContext& context = renderContext();
    context.setVertexBuffer(vertexBuffer_.get());
    // No indices are needed, as the buffer repeats the corners A and C for each face's second
    // triangle.
    context.setIndexBuffer(nullptr);
    for (uint32_t face = 0; face < FACE_COUNT; ++face) {
        context.useMaterial(faceMaterials_[face].get());
        context.draw(Graphics::DrawMode::TRIANGLES, face * VERTICES_PER_FACE, VERTICES_PER_FACE);
    }
}

// Replaces the whole translation, so any earlier shift in x or y is lost. 100 percent raises the
// cube by 2, half its height, which brings its bottom face to z = 0 in the parent space; 50
// percent raises it by 1.
void Skybox::setElevation(float percent) {
    // The setter marks the translation present only when it isn't zero.
    getTransform().setTranslation(Vector3f(0.0f, 0.0f, 2.0f * percent / 100.0f));
}

} // namespace Quor::Geometry
