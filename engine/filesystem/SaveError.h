// A save that failed, with the system's reason for it: the callers log it. Still an
// IOException to whoever catches only those.
#pragma once
#include "engine/io/IOException.h"

#include <stdexcept>
#include <string>

namespace Quor::Filesystem {

class SaveError : public IOException, public std::runtime_error {
public:
    explicit SaveError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace Quor::Filesystem
