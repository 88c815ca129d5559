#include "engine/fonts/FontKey.h"

#include <tuple>

namespace Quor::Fonts {

bool FontKey::operator<(const FontKey& other) const {
    const auto head = [](const FontKey& k) {
        return std::make_tuple(k.size, k.outline, k.valid, k.flagA, k.flagB, k.flagC);
    };
    if (head(*this) != head(other))
        return head(*this) < head(other);
    // std::string compares its chars through char_traits<char>::compare, which orders
    // them as unsigned bytes.
    return name.compare(other.name) < 0;
}

} // namespace Quor::Fonts
