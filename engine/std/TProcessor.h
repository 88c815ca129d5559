// Something that works on an object in place: the mesh processors that split vertices and
// give meshes their normals.
#pragma once

namespace Quor::Std {

template <typename T>
class TProcessor {
public:
    virtual ~TProcessor() = default;
    virtual void process(T& object) = 0;
};

} // namespace Quor::Std
