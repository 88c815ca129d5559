// The text of a caught error, whatever was thrown: the engine throws bare texts, the
// standard library its exceptions.
#pragma once
#include <exception>
#include <string>

namespace Quor::Std {

// The text for a thrown const char* (empty when null), std::string or std::exception;
// "unknown error" for anything else.
std::string describeError(std::exception_ptr error);

} // namespace Quor::Std
