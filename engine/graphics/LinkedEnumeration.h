// The lookups of a vocabulary defined beside its values. The engine is a static library,
// and the linker takes a value file only when something refers to it; a caller that only
// iterated or looked up by name would find an empty registry. Declaring the lookups in the
// class and defining them in the values' own file makes every lookup pull the values in.
#pragma once
#include <string>
#include <vector>

#define QUOR_LINKED_ENUMERATION(T)                                                                 \
public:                                                                                            \
    static const std::vector<const T*>& values();                                                  \
    static const T* find(const std::string& name);                                                 \
    static const T& get(const std::string& name);

#define QUOR_LINKED_ENUMERATION_LOOKUPS(T)                                                         \
    const std::vector<const T*>& T::values() { return Enumeration<T>::values(); }                  \
    const T* T::find(const std::string& name) { return Enumeration<T>::find(name); }               \
    const T& T::get(const std::string& name) { return Enumeration<T>::get(name); }
