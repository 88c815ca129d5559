#include "engine/geometry/Construct.h"

#include <stdexcept>
#include "engine/base/Engine.h"
#include "engine/geometry/ConstructAnimation.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"

namespace Quor::Geometry {

namespace {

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
    if (position > nodes.size())
        throw std::out_of_range("invalid vector<T> subscript");
    if (nodes.size() >= NO_NODE)
        throw std::length_error("Too many nodes");
    if (position < nodes.size())
        for (Node& node : nodes)
            for (uint32_t* link : {&node.parent, &node.firstChild, &node.nextSibling})
                if (*link != NO_NODE && *link >= position)
                    ++*link;
    Node node;
    node.name = name;
    nodes.insert(nodes.begin() + std::ptrdiff_t(position), std::move(node));
    restTransforms.insert(restTransforms.begin() + std::ptrdiff_t(position), Transform());
    if (position < nodes.size() - 1)
        for (NodeModel& model : nodeModels)
            if (model.node != NO_NODE && model.node >= position)
                ++model.node;
    modelIndexStale = true;
    return position;
}

uint32_t Construct::findNode(const std::string& name) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return static_cast<uint32_t>(i);
    return NO_NODE;
}

void Construct::unlink(uint32_t child) {
    Node& node = nodes[child];
    Node& parent = nodes.at(node.parent);
    if (parent.firstChild == child) {
        parent.firstChild = node.nextSibling;
        return;
    }
    uint32_t at = parent.firstChild;
    for (size_t steps = 0; at != NO_NODE && steps < nodes.size(); ++steps) {
        Node& sibling = nodes.at(at);
        if (sibling.nextSibling == child) {
            sibling.nextSibling = node.nextSibling;
            return;
        }
        at = sibling.nextSibling;
    }
}

void Construct::setParent(uint32_t child, uint32_t parent) {
    Node& node = nodes.at(child);
    if (node.parent == parent)
        return;
    if (parent != NO_NODE) {
        // The parent's chain of ancestors must not pass through the child.
        uint32_t at = parent;
        size_t steps = 0;
        while (at != NO_NODE) {
            if (at == child || ++steps > nodes.size())
                throw BAD_PARENT;
            at = nodes.at(at).parent;
        }
    }
    if (node.parent != NO_NODE)
        unlink(child);
    node.parent = parent;
    if (parent != NO_NODE) {
        Node& newParent = nodes[parent];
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
    for (uint32_t root = 0; root < nodes.size(); ++root) {
        if (nodes[root].parent != NO_NODE)
            continue;
        stack.push_back({root, nodes[root].firstChild});
        while (!stack.empty()) {
            Step& top = stack.back();
            if (top.nextChild != NO_NODE) {
                const uint32_t child = top.nextChild;
                top.nextChild = nodes.at(child).nextSibling;
                if (++visits > nodes.size())
                    throw BAD_PARENT;
                stack.push_back({child, nodes[child].firstChild});
                continue;
            }
            const uint32_t n = top.node;
            stack.pop_back();
            const uint32_t p = nodes[n].parent;
            if (p == NO_NODE)
                continue;
            Matrix34f relative = matrixOf(restTransforms.at(p));
            relative.invertRigid();
            relative.setProduct(relative, matrixOf(restTransforms[n]));
            restTransforms[n].setFromMatrix(relative);
        }
    }
}

void Construct::addNodeModel(const NodeModel& nodeModel) {
    nodeModels.push_back(nodeModel);
    modelIndexStale = true;
}

uint32_t Construct::addAnimation(TrackSet& tracks) {
    animations.push_back(std::make_unique<IndependentTrackAnimation>(tracks));
    return static_cast<uint32_t>(animations.size() - 1);
}

float Construct::animate(Pose& pose, uint32_t animation, float time) const {
    if (animation == REST_POSE) {
        pose = restTransforms;
        return 0.0f;
    }
    return animations.at(animation)->evaluate(pose, time, restTransforms);
}

const std::vector<std::vector<uint32_t>>& Construct::modelsByNode() const {
    if (modelIndexStale) {
        modelIndex.assign(nodes.size(), {});
        for (size_t i = 0; i < nodeModels.size(); ++i)
            if (nodeModels[i].node < nodes.size())
                modelIndex[nodeModels[i].node].push_back(static_cast<uint32_t>(i));
        modelIndexStale = false;
    }
    return modelIndex;
}

void Construct::render(const Pose& pose, RenderNodeCallback* callback) const {
    for (uint32_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].parent == NO_NODE)
            renderNode(pose, n, callback);
}

void Construct::renderNode(const Pose& pose, uint32_t node, RenderNodeCallback* callback) const {
    Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    const std::vector<std::vector<uint32_t>>& models = modelsByNode();
    // One stack for every call, kept between frames; a model or callback that draws this
    // construct again works above this call's part of it.
    std::vector<RenderStep>& stack = renderStack;
    const size_t base = stack.size();
    size_t visits = 0;
    auto enter = [&](uint32_t n) {
        const Node& record = nodes.at(n);
        if (++visits > nodes.size())
            throw BAD_PARENT;
        context.pushTransform(Graphics::MatrixMode::VIEW, pose.at(n));
        stack.push_back({n, record.firstChild});
        for (uint32_t i : models[n])
            nodeModels[i].model->render();
        if (callback)
            callback->renderNode(n);
    };
    try {
        enter(node);
        while (stack.size() > base) {
            RenderStep& top = stack.back();
            if (top.nextChild != NO_NODE) {
                const uint32_t child = top.nextChild;
                top.nextChild = nodes.at(child).nextSibling;
                enter(child);
                continue;
            }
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
    for (uint32_t at = nodes.at(node).parent; at != NO_NODE; at = nodes.at(at).parent) {
        if (++steps > nodes.size())
            throw BAD_PARENT;
        world.setProduct(matrixOf(pose.at(at)), world);
    }
    out.setFromMatrix(world);
}

void Construct::getBounds(const Pose& pose, TBoundingBox<3, float>& box) const {
    for (const NodeModel& nodeModel : nodeModels) {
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
