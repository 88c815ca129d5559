/*
 * Draws a construct in this actor's own pose and keeps the carried actors as pairs of actor id and
 * node. renderContents hands this actor to the construct as its callback, and renderNode then
 * draws the actors on the node it is given. An actor's index in its parent is its position in the
 * attachment list, so whatever moves an entry must also tell the actor it belongs to.
 */
#include "engine/entities/ConstructActor.h"

namespace Quor::Entities {

void ConstructActor::setConstruct(Geometry::Construct* construct) {
    Std::Ref<Geometry::Construct> incoming;
    incoming = construct; // a reference of our own, taken before the old one goes
    pose_.clear();
    construct_ = incoming;
    const uint32_t nodes = construct_ ? construct_->getNodeCount() : 0;
    if (construct_) {
        pose_ = construct_->createPose();
        construct_->animate(pose_, Geometry::Construct::REST_POSE, 0.0f);
    }
    // Without a construct the count is 0, so every attachment ends up on no node.
    for (Attachment& attachment : attachments_)
        if (attachment.node >= nodes)
            attachment.node = NO_NODE;
}

int32_t ConstructActor::findAttachment(uint32_t actorId) const {
    for (std::size_t i = 0; i < attachments_.size(); ++i)
        if (attachments_[i].actorId == actorId)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t ConstructActor::getAttachmentNode(uint32_t actorId) const {
    const int32_t index = findAttachment(actorId);
    return index < 0 ? NO_NODE : attachments_[static_cast<std::size_t>(index)].node;
}

int32_t ConstructActor::attach(uint32_t actorId, uint32_t node) {
    Actor* actor = EntityHandle<Actor>(actorId).get();
    if (!actor)
        return -1;
    const int32_t known = findAttachment(actorId);
    if (known >= 0) {
        attachments_[static_cast<std::size_t>(known)].node = node;
        return known;
    }
    // Leaving the previous parent first keeps the actor in one parent's list only.
    Parent* self = this;
    if (Parent* old = actor->Entity::getParent(); old && old != self)
        old->removeChild(actor);
    attachments_.push_back({actorId, node});
    const int32_t index = getChildCount() - 1;
    actor->setParent(this, index);
    return index;
}

// The list must not be empty. Dropping index 1 of four moves entry 3 into slot 1 and tells that
// actor its new index. The dropped actor is not told, so removeChild clears its parent afterwards.
void ConstructActor::dropAttachment(std::size_t index) {
    const std::size_t last = attachments_.size() - 1;
    if (index != last) {
        attachments_[index] = attachments_[last];
        if (Actor* moved = EntityHandle<Actor>(attachments_[index].actorId).get())
            moved->setParent(this, static_cast<int32_t>(index));
    }
    attachments_.pop_back();
}

void ConstructActor::purgeAttachments() {
    std::size_t i = 0;
    while (i < attachments_.size()) {
        // After a drop the same index is looked at again, because the former last entry may now
        // sit there unchecked.
        if (EntityHandle<Actor>(attachments_[i].actorId).get())
            ++i;
        else
            dropAttachment(i);
    }
}

EntityHandle<Entity> ConstructActor::getChild(int32_t index) const {
    // An index outside the list makes at throw std::out_of_range, a negative one too, since the
    // cast turns it into a huge value.
    return EntityHandle<Entity>(attachments_.at(static_cast<std::size_t>(index)).actorId);
}

void ConstructActor::getChildTransform(uint32_t childId, Transform& out) const {
    const uint32_t node = getAttachmentNode(childId);
    // NO_NODE is the largest uint32_t and fails the first comparison, so it needs no test of its
    // own.
    if (construct_ && node < construct_->getNodeCount() && node < pose_.size())
        construct_->getWorldTransform(pose_, node, out);
    else
        out = Transform();
}

bool ConstructActor::removeChild(Entity* entity) {
    if (!entity)
        return false;
    const int32_t index = findAttachment(entity->getId());
    Parent* self = this;
    if (index < 0 || entity->getParent() != self)
        return false;
    dropAttachment(static_cast<std::size_t>(index));
    entity->setParent(nullptr, -1);
    return true;
}

// Only the construct is measured; attached actors add nothing to the box.
void ConstructActor::getBounds(TBoundingBox<3, float>& box) const {
    box.invalidate();
    if (construct_)
        construct_->getBounds(pose_, box);
}

void ConstructActor::renderContents() {
    if (construct_)
        construct_->render(pose_, this);
}

void ConstructActor::renderNode(uint32_t node) {
    for (std::size_t i = 0; i < attachments_.size(); ++i)
        if (attachments_[i].node == node)
            if (Actor* actor = EntityHandle<Actor>(attachments_[i].actorId).get())
                actor->render();
}

void ConstructActor::kill() {
    // Each actor ends while still attached, so it leaves through removeChild and its own
    // setParent (a carried light leaves its scene's list that way).
    Parent* self = this;
    while (!attachments_.empty()) {
        const std::size_t count = attachments_.size();
        // Working from the back means that taking an entry off moves no other.
        Actor* actor = EntityHandle<Actor>(attachments_.back().actorId).get();
        if (actor && actor->Entity::getParent() == self)
            actor->destroy();
        // An entry that did not leave by itself, such as one whose actor has gone, is popped here;
        // otherwise the loop would meet it again for ever.
        if (attachments_.size() == count)
            attachments_.pop_back();
    }
    pose_.clear();
    construct_.reset();
    Entity::kill();
}

} // namespace Quor::Entities
