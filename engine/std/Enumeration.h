// Named enumerations: each value of a vocabulary T is a global object of T (which derives
// from Enumeration<T>) with an ordinal, its position in registration order from 0, and a
// name unique within T. Values are compared by identity; files store them by name.
//
// Define all values of one vocabulary in one source file, in their order: that fixes the
// ordinals, and every value is registered by static initialisation before main runs.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Quor::Std {

template <typename T>
class Enumeration {
public:
    // Registers the value; throws "Duplicate Enumeration" when T already has the name.
    // A vocabulary's own constructor runs this first, then sets its own fields.
    explicit Enumeration(const std::string& name);

    Enumeration(const Enumeration&) = delete;
    Enumeration& operator=(const Enumeration&) = delete;

    uint32_t getOrdinal() const { return ordinal_; }
    const std::string& getName() const { return name_; }

    // The value with exactly that name (case matters), or null.
    static const T* find(const std::string& name);
    // The value with exactly that name; throws "Unknown enumeration" when there is none.
    static const T& get(const std::string& name);
    // All values in registration order.
    static const std::vector<const T*>& values();

    bool operator==(const Enumeration& other) const { return this == &other; }
    bool operator!=(const Enumeration& other) const { return this != &other; }

protected:
    ~Enumeration() = default;

private:
    // The registry keeps base pointers: while a value registers, its T part does not exist
    // yet, so the step down to T waits until a lookup.
    struct Registry {
        uint32_t nextOrdinal = 0;
        std::map<std::string, const Enumeration*> byName;
        std::vector<const Enumeration*> inOrder;
        std::vector<const T*> values;
    };
    // Made by the first value that registers, so it outlives every value.
    static Registry& registry() {
        static Registry r;
        return r;
    }
    static const T* asValue(const Enumeration* e) { return static_cast<const T*>(e); }

    uint32_t ordinal_;
    std::string name_;
};

template <typename T>
Enumeration<T>::Enumeration(const std::string& name) {
    Registry& r = registry();
    ordinal_ = r.nextOrdinal++;
    name_ = name;
    if (r.byName.count(name_) != 0)
        throw "Duplicate Enumeration";
    r.byName.emplace(name_, this);
    r.inOrder.push_back(this);
}

template <typename T>
const T* Enumeration<T>::find(const std::string& name) {
    const Registry& r = registry();
    auto found = r.byName.find(name);
    return found == r.byName.end() ? nullptr : asValue(found->second);
}

template <typename T>
const T& Enumeration<T>::get(const std::string& name) {
    const T* value = find(name);
    if (!value)
        throw "Unknown enumeration";
    return *value;
}

template <typename T>
const std::vector<const T*>& Enumeration<T>::values() {
    Registry& r = registry();
    if (r.values.size() != r.inOrder.size()) {
        r.values.clear();
        for (const Enumeration* e : r.inOrder)
            r.values.push_back(asValue(e));
    }
    return r.values;
}

} // namespace Quor::Std
