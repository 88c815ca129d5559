// Every element of the user interface: a subject (event 0 when it changes, 1 when it is
// deleted) with an id that its container and its observers know it by.
#pragma once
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

private:
    Desktop* desktop_;
    int id_;
    bool frameVisible_ = false;
};

} // namespace Quor::Interface
