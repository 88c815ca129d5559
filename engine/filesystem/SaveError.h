// A save that failed, with the system's reason for it: the callers log it. Still an
// IOException to whoever catches only those.
#pragma once
#include "engine/io/IOException.h"

#include <string>

namespace Quor::Filesystem {

class SaveError : public FileException {
public:
    explicit SaveError(const std::string& reason) : FileException(reason, false) {}
};

} // namespace Quor::Filesystem
