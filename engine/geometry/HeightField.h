// The terrain of a level: a grid of height samples from a grey image, stretched over a
// rectangle of X by Y centred on the origin of its own space, z up, heights scaled by Z. It is
// a single-material model drawn as one triangle strip per column of cells, and it answers the
// ground queries that the physics, actor placement and the draped pit and ring lines ask.
//
// The geometry is built lazily: every draw and every query first runs preRender, which
// rebuilds the grid (heights, planes, bounds) and the vertex and index buffers when the
// field is dirty. A rebuild builds everything aside and swaps it in only when all of it
// succeeded, so a failed rebuild leaves the field dirty and the last good geometry in place.
// The drawn triangles are the queries' triangles: both cut each cell along the same diagonal.
#pragma once
#include "engine/geometry/HeightFieldGrid.h"
#include "engine/geometry/SingleMaterialModelImpl.h"
#include "engine/graphics/IndexBuffer.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/math/TRunningAverage.h"

#include <memory>

namespace Quor::Image {
class SoftwareSurface;
}

namespace Quor::Geometry {

class HeightField : public SingleMaterialModelImpl {
public:
    using Plane = HeightFieldGrid::Plane;
    using Triangle = HeightFieldGrid::Triangle;
    using Edge = HeightFieldGrid::Edge;

    // Keeps a reference to the image (W x H samples in 8-bit grey, 16-bit grey, 24-bit colour
    // or float grey) and the dimensions (X, Y, Z). Nothing is built yet. Throws a message
    // text for a missing image, fewer than 2 x 2 samples or an extent that is not positive.
    HeightField(Image::SoftwareSurface* heightImage, const Vector3f& dimensions);

    // Rebuilds the geometry when the field is dirty. Throws what the rebuild throws (no
    // render context, an image format without a conversion to grey, buffer failures).
    void preRender() override;
    // Draws the cells with the material; the milliseconds go to "HeightField Render".
    void draw() override;
    // The next draw or query rebuilds the geometry.
    virtual void invalidate() { dirty_ = true; }
    // Keeps a copy of the material whose layer 1 repeats once per cell; the vertex layout
    // follows whether the material has a texture, so the field is rebuilt. None means the
    // render context's default material.
    void setMaterial(Graphics::Material* material) override;

    const Vector3f& getDimensions() const { return dimensions_; }
    bool isDirty() const { return dirty_; }
    const Std::Ref<Image::SoftwareSurface>& getHeightImage() const { return heightImage_; }

    using ModelImpl::getBounds;
    // x over -X/2..X/2, y over -Y/2..Y/2, z over the lowest to the highest height.
    const BoundingBox3f& getBounds();
    // The grid facts, heights and planes the queries read.
    const HeightFieldGrid& getGrid();

    // ---- Ground queries in the field's own space; each brings the geometry up to date.

    // The grid triangle under p; points off the grid count as in the nearest cell.
    uint32_t getTriangleIndex(const Vector2f& p);
    float getHeight(const Vector2f& p);
    // False, with the outputs untouched, outside [-X/2, X/2) x [-Y/2, Y/2).
    bool getSurfacePoint(const Vector2f& p, Vector3f& point, Vector3f& normal);
    bool getSurfacePoint(const Vector2f& p, Vector3f& point);
    // Empties the vectors, then fills them in parallel (plane i belongs to triangle i) for
    // the cells under the box; nothing when the box misses the field's bounds.
    void getGeometryInBox(const BoundingBox3f& box, std::vector<Triangle>& triangles,
                          std::vector<Plane>& planes, std::vector<Edge>& edges);
    const ClipResult& projectSegment(const Vector2f& a, const Vector2f& b,
                                     std::vector<Vector3f>& out, bool includeEnd, bool clearFirst,
                                     const Matrix34f& matrix, bool noTransform);
    void projectPolylineTransformed(const std::vector<Vector3f>& points, bool closed,
                                    std::vector<Vector3f>& out, const Matrix34f& into,
                                    const Matrix34f& outOf);
    void projectPolyline(const std::vector<Vector3f>& points, bool closed,
                         std::vector<Vector3f>& out, const Matrix34f& into);
    static void appendSurfacePoint(const Vector3f& point, std::vector<Vector3f>& out,
                                   const Matrix34f& matrix, bool noTransform) {
        HeightFieldGrid::appendSurfacePoint(point, out, matrix, noTransform);
    }

    // What the last rebuild made; none before the first.
    Graphics::VertexBuffer* getVertexBuffer() const { return vertexBuffer_.get(); }
    Graphics::IndexBuffer* getIndexBuffer() const { return indexBuffer_.get(); }
    const TRunningAverage<unsigned long, unsigned long>& getRenderTimes() const {
        return renderTimes_;
    }

protected:
    ~HeightField() override;

private:
    // Refuses what makes no grid before any part of the field is made.
    static Image::SoftwareSurface* checkedImage(Image::SoftwareSurface* image,
                                                const Vector3f& dimensions);
    void regenerateGeometry();

    Std::Ref<Image::SoftwareSurface> heightImage_;
    Vector3f dimensions_;
    bool dirty_ = true;
    std::unique_ptr<HeightFieldGrid> grid_;
    std::unique_ptr<Graphics::VertexBuffer> vertexBuffer_;
    std::unique_ptr<Graphics::IndexBuffer> indexBuffer_;
    TRunningAverage<unsigned long, unsigned long> renderTimes_{"HeightField Render", true};
};

} // namespace Quor::Geometry
