// Every element of the user interface: a subject (event 0 when it changes, 1 when it is
// deleted) with an id that its container and its observers know it by.
#pragma once
#include "engine/math/TBoundingBox.h"
#include "engine/std/Subject.h"

namespace Quor::Interface {

class Desktop;

class Component : public Quor::Std::Subject {
public:
    explicit Component(Desktop* desktop);
    ~Component() override = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    Desktop* getDesktop() const { return desktop_; }

    bool isFrameVisible() const { return frameVisible_; }
    void setFrameVisible(bool visible) { frameVisible_ = visible; }

    // The rectangle in the parent's client coordinates; invalid until it is set.
    const Quor::TBoundingBox<2, int>& getBounds() const { return bounds_; }
    virtual void setBounds(const Quor::TBoundingBox<2, int>& bounds) { bounds_ = bounds; }

private:
    Desktop* desktop_;
    int id_;
    Quor::TBoundingBox<2, int> bounds_;
    bool frameVisible_ = false;
};

} // namespace Quor::Interface
