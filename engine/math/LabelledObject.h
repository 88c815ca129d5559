// An object with a short fixed-size name (at most 511 characters; longer names are cut).
#pragma once
#include <cstddef>

class LabelledObject {
public:
    static constexpr std::size_t MAX_NAME_LENGTH = 511;

    explicit LabelledObject(const char* name);

    const char* getName() const { return name_; }

private:
    char name_[MAX_NAME_LENGTH + 1];
};
