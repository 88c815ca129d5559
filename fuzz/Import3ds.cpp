// Arbitrary bytes as a 3DS model: the import either fails with one of its own errors or
// gives a construct whose meshes, tree and animation are whole and can be walked.
#include "engine/geometry/ConstructAnimation.h"
#include "engine/geometry/ConstructImporter3DS.h"
#include "engine/geometry/TriMesh.h"
#include "engine/io/IOException.h"
#include "engine/io/Logger.h"
#include "tests/support/StringInputStream.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

using Quor::Geometry::Construct;

namespace {

// Each input goes through one import in LLVMFuzzerTestOneInput(); a construct that comes back is
// handed to inspect() and then released. inspect() checks the counts and node indices first, then
// uses the construct as a caller would, for poses, transforms and bounds. A condition that fails
// ends in abort(), in builds with NDEBUG too, where assert() would do nothing.
void check(bool condition) {
    if (!condition)
        std::abort();
}

void inspect(Construct& construct) {
    check(construct.getRefCount() == 1);
    const uint32_t nodes = construct.getNodeCount();
    check(nodes <= Quor::Geometry::ConstructImporter3DS::MAX_NODES);
    for (const Construct::NodeModel& nodeModel : construct.getNodeModels()) {
        check(nodeModel.node < nodes);
        const auto* mesh = dynamic_cast<const Quor::Geometry::TriMesh*>(nodeModel.model.get());
        check(mesh && mesh->checkFaces());
        uint64_t covered = 0;
        // Summed in 64 bits: two counts of 2147483648 would add up to 0 in 32 bits and pass the
        // check below.
        for (const Quor::Geometry::MeshPart& part : mesh->getParts())
            covered += part.count;
        check(covered <= mesh->getFaces().size());
    }
    Construct::Pose pose = construct.createPose();
    construct.animate(pose, Construct::REST_POSE, 0.0f);
    for (uint32_t a = 0; a < construct.getAnimationCount(); ++a)
        construct.animate(pose, a, 3.5f);
    Quor::Transform world;
    // The transforms and the bounds use the pose as the last animate() call left it, which without
    // animations is the rest pose.
    for (uint32_t n = 0; n < nodes; ++n)
        construct.getWorldTransform(pose, n, world);
    Quor::TBoundingBox<3, float> box;
    construct.getBounds(pose, box);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (theLogger.setLevel(1), true);
    (void)quiet;
    static Quor::Geometry::ConstructImporter3DS importer{
        Quor::Geometry::ConstructImporter3DS::TextureSource()};
    QuorTest::StringInputStream stream(data, size);
    Construct* construct = nullptr;
    // An exception of a type not caught here escapes and ends the run as a finding.
    try {
        construct = importer.import(stream, "Levels/Fuzz.3ds", Quor::Std::NoParameters());
    } catch (const std::string&) {
        return 0;
    } catch (const char*) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    } catch (const IOException&) {
        return 0;
    }
    inspect(*construct);
    construct->release();
    return 0;
}
