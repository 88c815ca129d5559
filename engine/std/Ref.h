// A holder of one reference to a reference-counted object.
//
// Made from a pointer it takes over the maker's reference (a new object's count stays 1);
// every other way of storing an object (copy, assignment, assignment from a pointer) adds
// a reference. So `Ref<T> r(new T)` is balanced, while `r = new T` keeps one reference too
// many: write `r = Ref<T>(new T)` for a new object.
#pragma once
#include "engine/std/ReferencedObject.h"

#include <cstddef>
#include <utility>

namespace Quor::Std {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes over the reference that the maker of the object holds.
    explicit Ref(T* adopted) : object_(adopted) {}

    Ref(const Ref& other) : object_(other.object_) { addRefTo(object_); }
    template <typename U>
    Ref(const Ref<U>& other) : object_(other.get()) {
        addRefTo(object_);
    }

    Ref(Ref&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }

    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) { return assign(other.object_); }
    template <typename U>
    Ref& operator=(const Ref<U>& other) {
        return assign(other.get());
    }
    // Adds a reference to the object: the caller keeps its own.
    Ref& operator=(T* object) { return assign(object); }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            T* incoming = other.object_;
            other.object_ = nullptr;
            T* old = object_;
            object_ = nullptr;
            releaseOf(old);
            object_ = incoming;
        }
        return *this;
    }

    // Empties the holder before releasing, so that code run by the object's destruction
    // never finds the object through this holder.
    void reset() {
        T* old = object_;
        object_ = nullptr;
        releaseOf(old);
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    static void addRefTo(T* object) {
        if (object)
            object->addRef();
    }
    static void releaseOf(T* object) {
        if (object)
            object->release();
    }

    // The new reference is added first, so assigning the object already held never
    // lets its count touch zero.
    Ref& assign(T* object) {
        addRefTo(object);
        T* old = object_;
        object_ = nullptr;
        releaseOf(old);
        object_ = object;
        return *this;
    }

    T* object_ = nullptr;
};

template <typename T, typename U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <typename T, typename U>
bool operator!=(const Ref<T>& a, const Ref<U>& b) {
    return a.get() != b.get();
}
template <typename T, typename U>
bool operator==(const Ref<T>& a, const U* b) {
    return a.get() == b;
}
template <typename T, typename U>
bool operator!=(const Ref<T>& a, const U* b) {
    return a.get() != b;
}
template <typename T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return !a;
}
template <typename T>
bool operator!=(const Ref<T>& a, std::nullptr_t) {
    return static_cast<bool>(a);
}

} // namespace Quor::Std
