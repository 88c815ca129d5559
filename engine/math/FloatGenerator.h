// A source of float values, one per call (the particle emitters draw energies from one).
#pragma once

namespace Quor {

class FloatGenerator {
public:
    virtual ~FloatGenerator() = default;
    virtual float next() = 0;
};

} // namespace Quor
