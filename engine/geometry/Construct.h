// The scene description of one model file: a tree of named nodes, a rest placement per node,
// the models hung on the nodes and the keyframe animations of the nodes. A construct is
// loaded once per file and shared; each user keeps its own pose (one Transform per node),
// which animations write and rendering reads.
//
// The links always form a forest: setParent refuses a parent that would close a cycle, and
// inserting a node renumbers the links that pointed at or past it. Every walk is iterative
// and bounded by the node count, so no file, however deep its tree, can hang or exhaust the
// stack.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/geometry/Model.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/Transform.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

namespace Quor::Geometry {

class Construct : public Std::ReferencedObjectImpl {
public:
    // The position of no node: the parent of a root, the end of a child list.
    static constexpr uint32_t NO_NODE = 0xFFFFFFFFu;
    // The animation index that asks for the rest pose.
    static constexpr uint32_t REST_POSE = 0xFFFFFFFFu;

    struct Node {
        uint32_t parent = NO_NODE;
        uint32_t firstChild = NO_NODE;
        uint32_t nextSibling = NO_NODE; // the most recently attached child comes first
        std::string name;
    };

    // A model hung on a node; it holds its own reference to the model.
    struct NodeModel {
        NodeModel() = default;
        NodeModel(uint32_t nodePosition, Model* nodeModel) : node(nodePosition) {
            model = nodeModel;
        }
        NodeModel(uint32_t nodePosition, const Std::Ref<Model>& nodeModel)
            : node(nodePosition), model(nodeModel) {}
        virtual ~NodeModel() = default;
        NodeModel(const NodeModel&) = default;
        NodeModel& operator=(const NodeModel&) = default;

        uint32_t node = NO_NODE;
        Std::Ref<Model> model;
    };

    // Told about each node while the node's placement is current, so that what hangs on the
    // node (the actors attached to it) is drawn there.
    class RenderNodeCallback {
    public:
        virtual ~RenderNodeCallback() = default;
        virtual void renderNode(uint32_t node) = 0;
    };

    using Pose = std::vector<Transform>;

    // Animation keys, tracks and the animations themselves (ConstructAnimation.h).
    struct PositionKey;
    struct RotationKey;
    using PositionTrack = std::vector<PositionKey>;
    using RotationTrack = std::vector<RotationKey>;
    class TrackSet;
    class Animation;
    class IndependentTrackAnimation;

    // No nodes, models or animations; one reference for the creator.
    Construct();
    Construct(const Construct&) = delete;
    Construct& operator=(const Construct&) = delete;

    uint32_t getNodeCount() const { return static_cast<uint32_t>(nodes_.size()); }

    // A root node with an identity rest transform, at the end; its position.
    uint32_t addNode(const std::string& name);
    // The same at the position (at most the node count; std::out_of_range beyond). The nodes
    // from there on move up by one, and so do the links that named them.
    uint32_t insertNode(uint32_t position, const std::string& name);
    // The first node of exactly this name, or NO_NODE.
    uint32_t findNode(const std::string& name) const;

    // std::out_of_range for a position at or past the node count, here and below.
    const Node& getNode(uint32_t position) const { return nodes_.at(position); }
    Node& getNode(uint32_t position) { return nodes_.at(position); }
    const Transform& getRestTransform(uint32_t position) const {
        return restTransforms_.at(position);
    }
    Transform& getRestTransform(uint32_t position) { return restTransforms_.at(position); }
    const Pose& getRestTransforms() const { return restTransforms_; }

    // Moves the child to the head of the parent's child list (NO_NODE: makes it a root).
    // A parent that is the child itself or one of its descendants would close a cycle: that
    // throws "Bad node parent" and changes nothing.
    void setParent(uint32_t child, uint32_t parent);
    // Turns rest transforms given in construct space into transforms relative to each node's
    // parent (children first, so each still sees its parent's construct-space placement).
    void makeRestTransformsRelative();

    void addNodeModel(const NodeModel& nodeModel);
    const std::vector<NodeModel>& getNodeModels() const { return nodeModels_; }

    // Builds an IndependentTrackAnimation from the set (whose tracks it takes) and keeps it;
    // the animation's index.
    uint32_t addAnimation(TrackSet& tracks);
    uint32_t getAnimationCount() const { return static_cast<uint32_t>(animations_.size()); }
    // std::out_of_range past the list.
    Animation& getAnimation(uint32_t index) const { return *animations_.at(index); }

    // One identity Transform per node.
    Pose createPose() const { return Pose(nodes_.size()); }
    // Writes the animation at the time (in frames) into the pose and returns its result; the
    // REST_POSE index copies the rest transforms and returns 0.
    float animate(Pose& pose, uint32_t animation, float time) const;

    // Draws every root, in position order, through the engine's render context.
    void render(const Pose& pose, RenderNodeCallback* callback) const;
    // The node's placement on the "VIEW" stack, its models, the callback, then its children
    // in list order inside that placement.
    void renderNode(const Pose& pose, uint32_t node, RenderNodeCallback* callback) const;
    // Grows the box by every node model placed where its node sits in construct space. The
    // box is not reset first.
    void getBounds(const Pose& pose, TBoundingBox<3, float>& box) const;
    // The node's placement in construct space: root · ... · parent · node.
    void getWorldTransform(const Pose& pose, uint32_t node, Transform& out) const;

protected:
    ~Construct() override;

private:
    void unlink(uint32_t child);
    const std::vector<std::vector<uint32_t>>& modelsByNode() const;

    std::vector<Node> nodes_;
    Pose restTransforms_;
    std::vector<NodeModel> nodeModels_;
    std::vector<std::unique_ptr<Animation>> animations_;
    // The node models of each node, in vector order; rebuilt after a change.
    mutable std::vector<std::vector<uint32_t>> modelIndex_;
    mutable bool modelIndexStale_ = true;
    // The nodes being drawn and the next child of each; reused from call to call.
    struct RenderStep {
        uint32_t node;
        uint32_t nextChild;
    };
    mutable std::vector<RenderStep> renderStack_;
};

} // namespace Quor::Geometry
