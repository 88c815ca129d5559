/*
 * Keeps a tree of nodes as index links in a vector, with the rest placements in a second vector at
 * the same positions, so an insertion grows both and renumbers what refers to the moved nodes. An
 * animation fills a pose, and drawing, world placement and bounds read it by node position. The
 * walks that compose or draw placements count their steps and throw once the count passes the
 * number of nodes, because callers can also edit links through getNode.
 */
#include "engine/geometry/Construct.h"

#include <stdexcept>
#include "engine/base/Engine.h"
#include "engine/geometry/ConstructAnimation.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

namespace {

// Thrown as a plain pointer, so it takes a catch of const char*; a handler for std::exception does
// not see it.
const char* const BAD_PARENT = "Bad node parent";

Matrix34f matrixOf(const Transform& transform) {
    Matrix34f m;
    transform.toMatrix(m);
    return m;
}

} // namespace

Construct::Construct() = default;
Construct::~Construct() = default;

uint32_t Construct::addNode(const std::string& name) { return insertNode(getNodeCount(), name); }

uint32_t Construct::insertNode(uint32_t position, const std::string& name) {
    if (position > nodes_.size())
        throw std::out_of_range("invalid vector<T> subscript");
    if (nodes_.size() >= NO_NODE)
        throw std::length_error("Too many nodes");
    // Inserting at 1 turns a link to 1 into 2 and leaves a link to 0 alone. NO_NODE is skipped
    // because incrementing it would wrap to 0, a real node.
    if (position < nodes_.size())
        for (Node& node : nodes_)
            for (uint32_t* link : {&node.parent, &node.firstChild, &node.nextSibling})
                if (*link != NO_NODE && *link >= position)
                    ++*link;
    Node node;
    node.name = name;
    nodes_.insert(nodes_.begin() + std::ptrdiff_t(position), std::move(node));
    restTransforms_.insert(restTransforms_.begin() + std::ptrdiff_t(position), Transform());
    // The list has already grown by one, so this is the same "not at the end" test as above.
    if (position < nodes_.size() - 1)
        for (NodeModel& model : nodeModels_)
            if (model.node != NO_NODE && model.node >= position)
                ++model.node;
    // Appending counts too: the index needs a list for the new node, since renderNode looks it up
    // without a range check.
    modelIndexStale_ = true;
    return position;
}

uint32_t Construct::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name)
            return static_cast<uint32_t>(i);
    return NO_NODE;
}

// Requires a child that has a parent. The child's own links are left as they were, for setParent
// to overwrite; a child not found in the list changes nothing.
void Construct::unlink(uint32_t child) {
    Node& node = nodes_[child];
    Node& parent = nodes_.at(node.parent);
    if (parent.firstChild == child) {
        parent.firstChild = node.nextSibling;
        return;
    }
    uint32_t at = parent.firstChild;
    for (size_t steps = 0; at != NO_NODE && steps < nodes_.size(); ++steps) {
        Node& sibling = nodes_.at(at);
        if (sibling.nextSibling == child) {
            sibling.nextSibling = node.nextSibling;
            return;
        }
        at = sibling.nextSibling;
    }
}

void Construct::setParent(uint32_t child, uint32_t parent) {
    Node& node = nodes_.at(child);
    // A child already under this parent keeps its place in the list.
    if (node.parent == parent)
        return;
    if (parent != NO_NODE) {
        // The parent's chain of ancestors must not pass through the child.
        uint32_t at = parent;
        size_t steps = 0;
        while (at != NO_NODE) {
            if (at == child || ++steps > nodes_.size())
                throw BAD_PARENT;
            // The checked access also rejects a parent past the list, so the plain subscript
            // further down is in range.
            at = nodes_.at(at).parent;
        }
    }
    // Must come before the new links are written: unlink reads the old parent and the old next
    // sibling.
    if (node.parent != NO_NODE)
        unlink(child);
    node.parent = parent;
    if (parent != NO_NODE) {
        Node& newParent = nodes_[parent];
        // With the list 3, 1 under the parent, attaching 5 gives 5, 3, 1.
        node.nextSibling = newParent.firstChild;
        newParent.firstChild = child;
    } else {
        node.nextSibling = NO_NODE;
    }
}

void Construct::makeRestTransformsRelative() {
    // Post-order over each root's tree: a node is handled once all its children are.
    struct Step {
        uint32_t node;
        uint32_t nextChild;
    };
    std::vector<Step> stack;
    size_t visits = 0;
    for (uint32_t root = 0; root < nodes_.size(); ++root) {
        if (nodes_[root].parent != NO_NODE)
            continue;
        stack.push_back({root, nodes_[root].firstChild});
        while (!stack.empty()) {
            Step& top = stack.back();
            if (top.nextChild != NO_NODE) {
                const uint32_t child = top.nextChild;
                // Advanced before the push, which may reallocate the stack and leave top dangling.
                top.nextChild = nodes_.at(child).nextSibling;
                if (++visits > nodes_.size())
                    throw BAD_PARENT;
                stack.push_back({child, nodes_[child].firstChild});
                continue;
            }
            const uint32_t n = top.node;
            stack.pop_back();
            const uint32_t p = nodes_[n].parent;
            if (p == NO_NODE)
                continue;
            // The node's placement seen from its parent, inverse(parent) times node: without
            // rotation, a parent at x = 10 and a child at x = 12 leave the child at x = 2.
            Matrix34f relative = matrixOf(restTransforms_.at(p));
            relative.invertRigid();
            relative.setProduct(relative, matrixOf(restTransforms_[n]));
            restTransforms_[n].setFromMatrix(relative);
        }
    }
}

void Construct::addNodeModel(const NodeModel& nodeModel) {
    nodeModels_.push_back(nodeModel);
    modelIndexStale_ = true;
}

uint32_t Construct::addAnimation(TrackSet& tracks) {
    animations_.push_back(std::make_unique<IndependentTrackAnimation>(tracks));
    return static_cast<uint32_t>(animations_.size() - 1);
}

// The rest pose also resizes the pose to the node count; another animation needs a pose that is
// already large enough and throws otherwise.
float Construct::animate(Pose& pose, uint32_t animation, float time) const {
    if (animation == REST_POSE) {
        pose = restTransforms_;
        return 0.0f;
    }
    return animations_.at(animation)->evaluate(pose, time, restTransforms_);
}

// Node models that name a position past the nodes are left out and so are not drawn, whereas
// getBounds throws for them.
const std::vector<std::vector<uint32_t>>& Construct::modelsByNode() const {
    if (modelIndexStale_) {
        modelIndex_.assign(nodes_.size(), {});
        for (size_t i = 0; i < nodeModels_.size(); ++i)
            if (nodeModels_[i].node < nodes_.size())
                modelIndex_[nodeModels_[i].node].push_back(static_cast<uint32_t>(i));
        modelIndexStale_ = false;
    }
    return modelIndex_;
}

void Construct::render(const Pose& pose, RenderNodeCallback* callback) const {
    for (uint32_t n = 0; n < nodes_.size(); ++n)
        if (nodes_[n].parent == NO_NODE)
            renderNode(pose, n, callback);
}

void Construct::renderNode(const Pose& pose, uint32_t node, RenderNodeCallback* callback) const {
    Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    const std::vector<std::vector<uint32_t>>& models = modelsByNode();
    // One stack for every call, kept between frames; a model or callback that draws this
    // construct again works above this call's part of it.
    std::vector<RenderStep>& stack = renderStack_;
    const size_t base = stack.size();
    size_t visits = 0;
    // The range and visit checks run before the transform is pushed, so a throw from them leaves
    // nothing to undo. The step recorded after the push is what the catch block uses to pop it.
    auto enter = [&](uint32_t n) {
        const Node& record = nodes_.at(n);
        if (++visits > nodes_.size())
            throw BAD_PARENT;
        context.pushTransform(Graphics::MatrixMode::VIEW, pose.at(n));
        stack.push_back({n, record.firstChild});
        for (uint32_t i : models[n])
            nodeModels_[i].model->render();
        if (callback)
            callback->renderNode(n);
    };
    try {
        enter(node);
        while (stack.size() > base) {
            RenderStep& top = stack.back();
            if (top.nextChild != NO_NODE) {
                const uint32_t child = top.nextChild;
                // Stepped on before enter, which can grow the stack and invalidate top.
                top.nextChild = nodes_.at(child).nextSibling;
                enter(child);
                continue;
            }
            // Popped once the children are done, so they were drawn inside this placement.
            context.popTransform(Graphics::MatrixMode::VIEW, pose[top.node]);
            stack.pop_back();
        }
    } catch (...) {
        // Whatever was placed is taken off again, innermost first.
        for (size_t i = stack.size(); i-- > base;)
            context.popTransform(Graphics::MatrixMode::VIEW, pose[stack[i].node]);
        stack.resize(base);
        throw;
    }
}

void Construct::getWorldTransform(const Pose& pose, uint32_t node, Transform& out) const {
    Matrix34f world = matrixOf(pose.at(node));
    size_t steps = 0;
    for (uint32_t at = nodes_.at(node).parent; at != NO_NODE; at = nodes_.at(at).parent) {
        if (++steps > nodes_.size())
            throw BAD_PARENT;
        // Ancestors multiply from the left, going upwards: without rotation, a node at x = 2 under
        // a parent at x = 10 ends at x = 12.
        world.setProduct(matrixOf(pose.at(at)), world);
    }
    out.setFromMatrix(world);
}

void Construct::getBounds(const Pose& pose, TBoundingBox<3, float>& box) const {
    for (const NodeModel& nodeModel : nodeModels_) {
        if (!nodeModel.model)
            continue;
        Transform placement;
        getWorldTransform(pose, nodeModel.node, placement);
        TBoundingBox<3, float> part;
        nodeModel.model->getBounds(placement, part);
        box.merge(part);
    }
}

} // namespace Quor::Geometry
