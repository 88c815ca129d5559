// A named collector of samples that answers their average. T is the sample type, R the
// scalar type of the division. A sampler made with the report flag logs its final average
// at level 4 when it is destroyed: Average value for 'NAME': VALUE
#pragma once
#include "engine/io/IPrintWriter.h"
#include "engine/io/LoggerPrinter.h"
#include "engine/math/LabelledObject.h"
#include "engine/math/TVectorN.h"

#include <string>
#include <type_traits>

// "Unknown (n)", n counting the unnamed samplers of every type from 1.
std::string makeUnnamedSamplerName();

// How a reported average is printed: numbers in their print forms, vectors as [ x, y, z ].
template <class V, std::enable_if_t<std::is_arithmetic_v<V>, int> = 0>
void printSamplerValue(IPrintWriter& out, V value) {
    out.print(value);
}

template <int N, class E>
void printSamplerValue(IPrintWriter& out, const TVectorN<N, E>& value) {
    out.print("[ ");
    for (int i = 0; i < N; ++i) {
        if (i)
            out.print(", ");
        out.print(value[i]);
    }
    out.print(" ]");
}

template <class T, class R>
class TSampler : public LabelledObject {
public:
    TSampler(const char* name, bool report) : LabelledObject(name), report_(report) {}
    explicit TSampler(bool report)
        : LabelledObject(makeUnnamedSamplerName().c_str()), report_(report) {}
    virtual ~TSampler() = default;

    virtual void reset() = 0;
    virtual void addSample(T value) = 0;
    // Zero while there are no samples.
    virtual T getAverage() const = 0;

protected:
    // For the destructors of the concrete samplers, while their average still stands.
    void reportAverage() const {
        if (!report_)
            return;
        const T average = getAverage();
        LoggerPrinter out(&theLogger, 4, false);
        out.print("Average value for '");
        out.print(getName());
        out.print("': ");
        printSamplerValue(out, average);
        out.println();
    }

    // sum / count: floats divide in double precision, integers divide as integers, and
    // vectors are scaled by the reciprocal of the count in R.
    static T divide(const T& sum, unsigned long count) {
        if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(static_cast<double>(sum) / static_cast<double>(count));
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(sum / static_cast<T>(count));
        else
            return sum * (static_cast<R>(1) / static_cast<R>(count));
    }

private:
    bool report_;
};
