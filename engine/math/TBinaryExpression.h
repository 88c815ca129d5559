// Expressions of two operands, and the six comparisons as expressions, so that a rule such
// as "remove a particle when its energy is at most -0.5" can be handed over as an object.
// The comparisons are the language's own: with a NaN operand only "not equal" holds.
#pragma once

namespace Quor {

template <class Result, class Operand>
class TBinaryExpression {
public:
    virtual ~TBinaryExpression() = default;
    virtual Result evaluate(Operand a, Operand b) const = 0;
};

template <class T>
class TEqualExpression : public TBinaryExpression<bool, T> {
public:
    bool evaluate(T a, T b) const override { return a == b; }
};

template <class T>
class TNotEqualExpression : public TBinaryExpression<bool, T> {
public:
    bool evaluate(T a, T b) const override { return a != b; }
};

template <class T>
class TLessThanExpression : public TBinaryExpression<bool, T> {
public:
    bool evaluate(T a, T b) const override { return a < b; }
};

template <class T>
class TLessThanEqualExpression : public TBinaryExpression<bool, T> {
public:
    bool evaluate(T a, T b) const override { return a <= b; }
};

template <class T>
class TGreaterThanExpression : public TBinaryExpression<bool, T> {
public:
    bool evaluate(T a, T b) const override { return a > b; }
};

template <class T>
class TGreaterThanEqualExpression : public TBinaryExpression<bool, T> {
public:
    bool evaluate(T a, T b) const override { return a >= b; }
};

} // namespace Quor
