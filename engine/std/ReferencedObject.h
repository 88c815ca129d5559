// Intrusive reference counting for shared engine objects (textures, models, windows, ...).
// Always inherited as a virtual base, so an object reached along several paths has one count.
#pragma once
#include <cstdint>

namespace Quor::Std {

class ReferencedObject {
public:
    virtual void addRef() = 0;
    // Removes one reference; the release that reaches zero destroys the object.
    virtual void release() = 0;
    virtual uint32_t getRefCount() const = 0;
    virtual ~ReferencedObject() = default;
    // Ends the object once its count has reached zero.
    virtual void destroy() = 0;
};

// Keeps the count. A new object carries one reference, held by whoever made it.
class ReferencedObjectImpl : public virtual ReferencedObject {
public:
    void addRef() override { ++count_; }
    void release() override {
        if (--count_ == 0)
            destroy();
    }
    uint32_t getRefCount() const override { return count_; }
    // Override to free outside resources before the object goes; the override must end
    // the object itself (usually by calling this one).
    void destroy() override { delete this; }

protected:
    ReferencedObjectImpl() = default;
    // A copy is a new object: it starts with its maker's one reference, and assigning
    // the contents of another object leaves this object's holders as they are.
    ReferencedObjectImpl(const ReferencedObjectImpl&) : count_(1) {}
    ReferencedObjectImpl& operator=(const ReferencedObjectImpl&) { return *this; }
    ~ReferencedObjectImpl() override = default;

private:
    uint32_t count_ = 1;
};

} // namespace Quor::Std
