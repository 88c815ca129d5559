// A load-once cache of shared resources keyed by file name (and load parameters).
//
// T is the shared resource, S the source object that the loader L makes, P the load
// parameters (NoParameters when there are none) and D the deleter of sources that became
// a different resource. Names compare without regard to case, so "Levels/QZRed.3ds" and
// "levels/qzred.3ds" are one resource. A failed load is not remembered: asking again tries
// again. Nothing leaves the cache before the manager is deleted.
//
// L needs `S* load(const Path&, const P&)`, or `S* load(const Path&)` with NoParameters,
// giving a new source carrying one reference for the caller, or null.
#pragma once
#include "engine/filesystem/Path.h"
#include "engine/std/Ref.h"

#include <map>
#include <memory>
#include <type_traits>

namespace Quor::Std {

// The parameters of resources loaded by name alone.
struct NoParameters {
    bool operator<(const NoParameters&) const { return false; }
};

template <typename T, typename S, typename P, typename L, typename D>
class TManager {
public:
    struct Key {
        Quor::Filesystem::Path name;
        P parameters;
    };
    struct KeyLess {
        bool operator()(const Key& a, const Key& b) const {
            const int byName = a.name.compare(b.name);
            if (byName != 0)
                return byName < 0;
            return a.parameters < b.parameters;
        }
    };

    // Takes over the loader and the deleter.
    TManager(L* loader, D* deleter) : deleter_(deleter), loader_(loader) {}
    TManager(const TManager&) = delete;
    TManager& operator=(const TManager&) = delete;

    // The deleter goes first, then the loader, then every stored resource is released.
    virtual ~TManager() {
        deleter_.reset();
        loader_.reset();
        entries_.clear();
    }

    // A Ref to the resource for a freshly loaded or added source; the source's reference
    // passes to the result or is left for the deleter.
    virtual Ref<T> makeResource(S* source, const P& parameters) = 0;

    // The resource for the name, loaded on first use; an empty Ref when it can't be loaded.
    // The reference stays valid as long as the manager lives.
    const Ref<T>& get(const Quor::Filesystem::Path& name, const P& parameters = P()) {
        return acquire(Key{name, parameters});
    }

    const Ref<T>& acquire(const Key& key) {
        auto found = entries_.find(key);
        if (found != entries_.end())
            return found->second;
        S* source = loadSource(key);
        if (!source)
            return empty_;
        return insert(key, source);
    }

    // Stores a source made elsewhere under the name, in place of what was stored there,
    // and takes over one reference of it.
    const Ref<T>& add(const Quor::Filesystem::Path& name, const P& parameters, S* source) {
        return insert(Key{name, parameters}, source);
    }
    template <typename Q = P, std::enable_if_t<std::is_same_v<Q, NoParameters>, int> = 0>
    const Ref<T>& add(const Quor::Filesystem::Path& name, S* source) {
        return insert(Key{name, NoParameters()}, source);
    }

    L* getLoader() const { return loader_.get(); }

private:
    S* loadSource(const Key& key) {
        if constexpr (std::is_same_v<P, NoParameters>)
            return loader_->load(key.name);
        else
            return loader_->load(key.name, key.parameters);
    }

    const Ref<T>& insert(const Key& key, S* source) {
        Ref<T> resource;
        try {
            resource = makeResource(source, key.parameters);
        } catch (...) {
            deleter_->destroy(source);
            throw;
        }
        Ref<T>& entry = entries_[key];
        entry = resource;
        if (!isSame(resource.get(), source))
            deleter_->destroy(source);
        return entry;
    }

    static bool isSame(const T* resource, const S* source) {
        if constexpr (std::is_same_v<T, S>)
            return resource == source;
        else // different views of one object may sit at different addresses
            return resource && source &&
                   dynamic_cast<const void*>(resource) == dynamic_cast<const void*>(source);
    }

    std::unique_ptr<D> deleter_;
    std::unique_ptr<L> loader_;
    std::map<Key, Ref<T>, KeyLess> entries_;
    const Ref<T> empty_;
};

} // namespace Quor::Std
