// An actor that draws a geometry construct in a pose of its own and carries other actors on
// the construct's nodes: an attached actor is drawn, and placed, where its node is.
#pragma once
#include "engine/entities/ActorParent.h"
#include "engine/geometry/Construct.h"
#include "engine/std/Ref.h"

#include <cstdint>
#include <vector>

namespace Quor::Entities {

class ConstructActor : public ActorParent, public Geometry::Construct::RenderNodeCallback {
public:
    // The node index of an actor carried on no node.
    static constexpr uint32_t NO_NODE = 0xFFFFFFFFu;

    ConstructActor() = default;

    // ---- Virtual operations, in their slot order.

    virtual Geometry::Construct* getConstruct() const { return construct_.get(); }
    // Takes a reference on the new construct (none for nothing to draw), releases the old
    // one and starts from the new one's rest pose. Attachments to nodes the new construct
    // lacks are carried on no node from then on.
    virtual void setConstruct(Geometry::Construct* construct);
    // Carries the actor with that id on the node (NO_NODE: in this actor's own frame), taking
    // it from its previous parent; its index here, or -1 when the id names no live actor.
    // An actor attached already moves to the new node.
    virtual int32_t attach(uint32_t actorId, uint32_t node);
    // Drops the attachments whose actors have gone; the last one takes the place of each.
    virtual void purgeAttachments();

    // ---- Overrides.

    // The construct's bounds in its pose; invalid without a construct.
    void getBounds(TBoundingBox<3, float>& box) const override;
    void renderContents() override;
    int32_t getChildCount() const override { return static_cast<int32_t>(attachments_.size()); }
    EntityHandle<Entity> getChild(int32_t index) const override;
    // The placement of the child's node in this actor's space; the identity for a child on
    // no node (or on a node this construct lacks).
    void getChildTransform(uint32_t childId, Transform& out) const override;
    // Takes an attached actor off (the last attachment takes its place); false for an entity
    // that is not attached here.
    bool removeChild(Entity* entity) override;
    // The attached actors are destroyed, the pose and the construct dropped.
    void kill() override;
    // Draws the actors attached to the node while its placement is current.
    void renderNode(uint32_t node) override;

    // The node transforms the construct is drawn in; animations write them.
    Geometry::Construct::Pose& getPose() { return pose_; }
    const Geometry::Construct::Pose& getPose() const { return pose_; }
    // The node of the attached actor with that id; NO_NODE when it is on none or not here.
    uint32_t getAttachmentNode(uint32_t actorId) const;

private:
    struct Attachment {
        uint32_t actorId;
        uint32_t node;
    };
    // The attachment's index for the id, or -1.
    int32_t findAttachment(uint32_t actorId) const;
    // Removes the attachment, moving the last into its place and telling that actor.
    void dropAttachment(std::size_t index);

    Std::Ref<Geometry::Construct> construct_;
    Geometry::Construct::Pose pose_;
    std::vector<Attachment> attachments_;
};

} // namespace Quor::Entities
