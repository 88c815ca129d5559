/*
 * Keeps a height image, its grid and the vertex and index buffers in step, and draws them. Setting
 * a material or calling invalidate marks the field dirty; preRender then rebuilds grid, vertices
 * and indices together. Queries go through getGrid, which runs preRender first and leaves the work
 * to HeightFieldGrid. The vertex loop puts column c, row r at index r * W + c, which writeStrips
 * relies on, and draw in turn relies on the strip length that writeStrips gives.
 */
#include "engine/geometry/HeightField.h"

#include "engine/base/Engine.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/IndexType.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/io/BlockTimer.h"
#include "engine/platform/host/Clock.h"

namespace Quor::Geometry {

namespace {

// Unlocks a locked buffer when the writing in between throws.
class BufferLock {
public:
    BufferLock(Graphics::ResourceBuffer& buffer, void* data) : buffer_(buffer), data_(data) {}
    ~BufferLock() {
        // A lock that gave null has nothing to unlock.
        if (data_)
            buffer_.unlock(data_);
    }
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;
    void* data() const { return data_; }
    void unlock() { buffer_.unlock(data_); }

private:
    Graphics::ResourceBuffer& buffer_;
    void* data_;
};

// Column strips: for each column of cells, from the first row up, vertex (c, r) then
// (c + 1, r). Each strip's triangles are then (c+1, r), (c, r+1), (c, r) and (c, r+1),
// (c+1, r), (c+1, r+1) in the grid's own corner sets, counter-clockwise seen from +z, so the
// drawn surface is cut along the same diagonal as the planes.
template <class Index>
void writeStrips(Index* out, uint32_t W, uint32_t H) {
    // Writes 2 * H indices for each of the W - 1 columns, which is the size the index buffer is
    // made with. For W = 3 and H = 2 that is 0, 1, 3, 4 and then 1, 2, 4, 5.
    for (uint32_t c = 0; c + 1 < W; ++c)
        for (uint32_t r = 0; r < H; ++r) {
            *out++ = Index(r * W + c);
            *out++ = Index(r * W + c + 1);
        }
}

} // namespace

HeightField::HeightField(Image::SoftwareSurface* heightImage, const Vector3f& dimensions)
    : heightImage_(checkedImage(heightImage, dimensions)), dimensions_(dimensions) {}

// Runs while heightImage_ is being initialised, so it reads the dimensions argument and not
// dimensions_, which is set after it. The reference is added last, so a refused image keeps its
// count.
Image::SoftwareSurface* HeightField::checkedImage(Image::SoftwareSurface* image,
                                                  const Vector3f& dimensions) {
    if (!image)
        throw "A height field needs a height image";
    HeightFieldGrid::checkSize(image->getWidth(), image->getHeight(), dimensions);
    image->addRef(); // the field's own reference; the caller keeps its one
    return image;
}

HeightField::~HeightField() = default;

void HeightField::preRender() {
    SingleMaterialModelImpl::preRender();
    if (!dirty_)
        return;
    // An exception here leaves dirty_ set, so the next draw or query tries again.
    regenerateGeometry();
    dirty_ = false;
}

void HeightField::setMaterial(Graphics::Material* material) {
    if (!material) {
        SingleMaterialModelImpl::setMaterial(nullptr);
        invalidate();
        return;
    }
    // Works on a copy so that the caller's material keeps its own scale. Texture coordinates run
    // from 0 to 1 over the field, so a scale of W - 1 gives one repeat per cell: 65 samples make
    // 64 repeats.
    Std::Ref<Graphics::FullMaterial> copy(new Graphics::FullMaterial(*material));
    copy->editLayer(1).setTextureScale(float(heightImage_->getWidth() - 1),
                                       float(heightImage_->getHeight() - 1));
    SingleMaterialModelImpl::setMaterial(copy.get());
    invalidate();
}

void HeightField::regenerateGeometry() {
    BlockTimer timer("HeightField::regenerateGeometry()");
    Engine* engine = Engine::getInstance();
    if (!engine || !engine->getRenderContext())
        throw "No render context to build the height field in";
    Graphics::RenderContext& context = *engine->getRenderContext();
    const Graphics::Material* material = getMaterial();
    const bool textured = material && material->hasTexture();

    // Everything is built aside; the field takes it only once all of it stands.
    auto grid = std::make_unique<HeightFieldGrid>(*heightImage_, dimensions_,
                                                  *engine->getColorConverterRegistry());
    const uint32_t W = grid->getColumns(), H = grid->getRows();

    const Graphics::VertexFormat& format =
        textured ? Graphics::VertexFormat::T2F_N3F_V3F : Graphics::VertexFormat::N3F_V3F;
    // Bytes per vertex: 8 floats with texture coordinates, 6 without. The loop below writes
    // texture, normal, position, in the order of the format.
    const uint32_t stride = textured ? 32 : 24;
    std::unique_ptr<Graphics::VertexBuffer> vertices = context.createVertexBuffer(
        W * H * stride, Graphics::BufferUsage::STATIC_DRAW, format.getOrdinal());
    // Multiplied in 64 bits so the product cannot wrap. 255 x 257 samples give 65535 vertices and
    // a largest index of 65534, which fits 16 bits; 256 x 256 goes to 32 bits.
    const bool small = uint64_t(W) * H < 65536;
    const Graphics::IndexType& indexType =
        small ? Graphics::IndexType::UINT16 : Graphics::IndexType::UINT32;
    std::unique_ptr<Graphics::IndexBuffer> indices = context.createIndexBuffer(
        (small ? 2 : 4) * (W - 1) * H * 2, Graphics::BufferUsage::STATIC_DRAW, indexType);

    {
        BufferLock lock(*vertices, vertices->lock(Graphics::BufferAccess::OVERWRITE));
        float* out = static_cast<float*>(lock.data());
        const float du = 1.0f / float(W - 1), dv = 1.0f / float(H - 1);
        for (uint32_t r = 0; r < H; ++r) {
            // The last row takes exactly 1, as (H - 1) * dv may round to something else; the last
            // column does the same.
            const float v = r + 1 == H ? 1.0f : float(r) * dv;
            for (uint32_t c = 0; c < W; ++c) {
                if (textured) {
                    *out++ = c + 1 == W ? 1.0f : float(c) * du;
                    *out++ = v;
                }
                const Vector3f normal = grid->vertexNormal(c, r);
                const Vector3f position = grid->samplePoint(c, r);
                for (int i = 0; i < 3; ++i)
                    *out++ = normal[i];
                for (int i = 0; i < 3; ++i)
                    *out++ = position[i];
            }
        }
        lock.unlock();
    }
    if (small) {
        BufferLock lock(*indices, indices->lockUInt16(Graphics::BufferAccess::OVERWRITE));
        writeStrips(static_cast<uint16_t*>(lock.data()), W, H);
        lock.unlock();
    } else {
        BufferLock lock(*indices, indices->lockUInt32(Graphics::BufferAccess::OVERWRITE));
        writeStrips(static_cast<uint32_t*>(lock.data()), W, H);
        lock.unlock();
    }

    // Moving a unique_ptr cannot throw, so from here on the three members change together, and the
    // earlier buffers and grid are released.
    indexBuffer_ = std::move(indices);
    vertexBuffer_ = std::move(vertices);
    grid_ = std::move(grid);
}

void HeightField::draw() {
    const uint32_t start = Platform::Host::theClock().milliseconds();
    auto addSample = [&] {
        renderTimes_.addSample(Platform::Host::theClock().milliseconds() - start);
    };
    // The time is recorded on the failing path too, and the exception then goes on unchanged.
    try {
        SingleMaterialModelImpl::draw();
        // A rebuild sets grid_ along with both buffers, so this test also covers the use of grid_
        // below.
        if (vertexBuffer_ && indexBuffer_) {
            Graphics::RenderContext& context = renderContext();
            context.setVertexBuffer(vertexBuffer_.get());
            context.setIndexBuffer(indexBuffer_.get());
            const uint32_t W = grid_->getColumns(), H = grid_->getRows();
            // A draw call per column keeps the strips separate, with no joining triangles. With H
            // = 3 a strip has 6 indices for 4 triangles, and column 2 starts at index 12.
            for (uint32_t c = 0; c + 1 < W; ++c)
                context.draw(Graphics::DrawMode::TRIANGLE_STRIP, c * 2 * H, 2 * H);
        }
    } catch (...) {
        addSample();
        throw;
    }
    addSample();
}

const BoundingBox3f& HeightField::getBounds() {
    preRender();
    return grid_->getBounds();
}

// The reference lasts until the next rebuild, which replaces the grid object; the one from
// getBounds has the same limit.
const HeightFieldGrid& HeightField::getGrid() {
    preRender();
    return *grid_;
}

uint32_t HeightField::getTriangleIndex(const Vector2f& p) { return getGrid().getTriangleIndex(p); }

float HeightField::getHeight(const Vector2f& p) { return getGrid().getHeight(p); }

bool HeightField::getSurfacePoint(const Vector2f& p, Vector3f& point, Vector3f& normal) {
    return getGrid().getSurfacePoint(p, point, normal);
}

bool HeightField::getSurfacePoint(const Vector2f& p, Vector3f& point) {
    Vector3f normal;
    return getGrid().getSurfacePoint(p, point, normal);
}

void HeightField::getGeometryInBox(const BoundingBox3f& box, std::vector<Triangle>& triangles,
                                   std::vector<Plane>& planes, std::vector<Edge>& edges) {
    // Emptied before getGrid, so a rebuild that throws still leaves no stale results in them.
    triangles.clear();
    planes.clear();
    edges.clear();
    getGrid().getGeometryInBox(box, triangles, planes, edges);
}

const ClipResult& HeightField::projectSegment(const Vector2f& a, const Vector2f& b,
                                              std::vector<Vector3f>& out, bool includeEnd,
                                              bool clearFirst, const Matrix34f& matrix,
                                              bool noTransform) {
    if (clearFirst)
        out.clear();
    return getGrid().projectSegment(a, b, out, includeEnd, false, matrix, noTransform);
}

void HeightField::projectPolylineTransformed(const std::vector<Vector3f>& points, bool closed,
                                             std::vector<Vector3f>& out, const Matrix34f& into,
                                             const Matrix34f& outOf) {
    // The grid clears out as well; doing it here covers a rebuild that throws.
    out.clear();
    getGrid().projectPolylineTransformed(points, closed, out, into, outOf);
}

void HeightField::projectPolyline(const std::vector<Vector3f>& points, bool closed,
                                  std::vector<Vector3f>& out, const Matrix34f& into) {
    out.clear();
    getGrid().projectPolyline(points, closed, out, into);
}

} // namespace Quor::Geometry
