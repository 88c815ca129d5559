/*
 * Compares our 3DS import with assimp's reading of the same bytes. Both sides are reduced to a
 * PeerSummary of face count, distinct corner positions and bounds, with each mesh placed by its
 * node, so differences in vertex order or sharing don't matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include "tests/engine/geometry/AssimpPeer.h"
#include "tests/engine/geometry/ImportFixture.h"

using namespace QuorTest;
using Quor::Geometry::Construct;

namespace {

// Our construct in the same terms: every face corner placed where its node sits at rest.
PeerSummary summarise(const Construct& c) {
    PeerSummary out;
    Construct::Pose pose = c.createPose();
    c.animate(pose, Construct::REST_POSE, 0);
    for (const Construct::NodeModel& nodeModel : c.getNodeModels()) {
        // The cast is to a reference, so a model that isn't a TriMesh throws std::bad_cast instead
        // of being left out of the sums.
        const auto& mesh = dynamic_cast<const Quor::Geometry::TriMesh&>(*nodeModel.model);
        Quor::Transform world;
        c.getWorldTransform(pose, nodeModel.node, world);
        out.faces += mesh.getFaces().size();
        for (const auto& face : mesh.getFaces())
            for (uint32_t corner : face.index) {
                const auto& v = mesh.getVertex(corner);
                Quor::Vector3f p(v.x, v.y, v.z);
                world.transformPoint(p);
                out.add({p[0], p[1], p[2]});
            }
    }
    return out;
}

// Positions rounded to a tenth of a millimetre, so that float rounding on either side of
// the two readers' placements doesn't count as a difference.
std::set<std::array<long, 3>> rounded(const PeerSummary& s) {
    std::set<std::array<long, 3>> out;
    for (const auto& p : s.positions)
        out.insert({std::lround(p[0] * 1e4), std::lround(p[1] * 1e4), std::lround(p[2] * 1e4)});
    return out;
}

} // namespace

TEST(AssimpPeer, ReadsTheShippedModelsToTheSameFacesPositionsAndBounds) {
#ifndef CONSTRUCT_TEST_HAVE_ASSIMP
    FAIL() << "assimp's headers are missing (Debian package libassimp-dev)";
#else
    AssimpPeer peer;
    // read calls through the pointers looked up in the library, so it mustn't be reached unless
    // all of them were found.
    ASSERT_TRUE(peer.isLoaded()) << "libassimp.so.5 (Debian package libassimp5) can't be loaded";
    for (const char* file : {"Levels/QZRed.3ds", "Levels/QZBlue.3ds", "Levels/Stake.3ds",
                             "Levels/Tree.3ds", "Levels/Pine.3ds", "Levels/Rock.3ds"}) {
        SCOPED_TRACE(file);
        const Bytes bytes = gameFile(file);
        ASSERT_FALSE(bytes.empty());
        PeerSummary theirs;
        std::string error;
        ASSERT_TRUE(peer.read(bytes, theirs, error)) << error;
        // The imported construct lives until the end of this statement, which is enough because
        // summarise returns its numbers by value.
        const PeerSummary ours = summarise(*importBytes(bytes, nullptr, file));
        EXPECT_EQ(ours.faces, theirs.faces);
        EXPECT_EQ(rounded(ours).size(), rounded(theirs).size());
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print both sets; the sizes
        // checked before give a first hint.
        EXPECT_TRUE(rounded(ours) == rounded(theirs)) << "the same corners";
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(ours.min[k], theirs.min[k], 1e-4f) << "axis " << k;
            EXPECT_NEAR(ours.max[k], theirs.max[k], 1e-4f) << "axis " << k;
        }
    }
#endif
}
