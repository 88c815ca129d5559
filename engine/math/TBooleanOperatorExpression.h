// A comparison chosen by an operator code, for rules read as numbers:
// 0 equal, 1 not equal, 2 less, 3 less or equal, 4 greater, 5 greater or equal.
#pragma once
#include <memory>
#include "engine/math/TBinaryExpression.h"

namespace Quor {

template <class T>
class TBooleanOperatorExpression : public TBinaryExpression<bool, T> {
public:
    enum Operator {
        EQUAL = 0,
        NOT_EQUAL = 1,
        LESS_THAN = 2,
        LESS_THAN_EQUAL = 3,
        GREATER_THAN = 4,
        GREATER_THAN_EQUAL = 5,
    };

    // Throws "Unknown operator" for a code outside 0 to 5.
    explicit TBooleanOperatorExpression(int code) : code_(code), comparison_(make(code)) {}

    int getOperator() const { return code_; }
    bool evaluate(T a, T b) const override { return comparison_->evaluate(a, b); }

private:
    static std::unique_ptr<TBinaryExpression<bool, T>> make(int code) {
        switch (code) {
        case EQUAL:
            return std::make_unique<TEqualExpression<T>>();
        case NOT_EQUAL:
            return std::make_unique<TNotEqualExpression<T>>();
        case LESS_THAN:
            return std::make_unique<TLessThanExpression<T>>();
        case LESS_THAN_EQUAL:
            return std::make_unique<TLessThanEqualExpression<T>>();
        case GREATER_THAN:
            return std::make_unique<TGreaterThanExpression<T>>();
        case GREATER_THAN_EQUAL:
            return std::make_unique<TGreaterThanEqualExpression<T>>();
        default:
            throw "Unknown operator";
        }
    }

    int code_;
    std::unique_ptr<TBinaryExpression<bool, T>> comparison_;
};

} // namespace Quor
