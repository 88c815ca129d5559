// The failure type of every stream operation, and the marker that ends a stream.
#pragma once
#include <stdexcept>
#include <string>

// Thrown by every stream failure; it carries nothing, the caller knows what it was doing.
class IOException {};

// A file stream's failure that says why, in the system's words ("Is a directory"): an
// IOException to whoever catches those, a standard exception with that text to the rest.
// The file's name is the catcher's to give.
class FileException : public IOException, public std::runtime_error {
public:
    FileException(const std::string& reason, bool missing)
        : std::runtime_error(reason), missing_(missing) {}
    // The file doesn't exist (as opposed to existing and being refused or failing).
    bool isMissing() const { return missing_; }

private:
    bool missing_;
};

// What read gives at the end of a stream; a byte is 0 to 255, so the two never meet.
// A file stream's readBlock also gives it, in place of 0, when it is at its end.
constexpr int END_OF_STREAM = 0x7FFFFFFF;
