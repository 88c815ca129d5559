// The text of a caught error, whatever was thrown: the engine throws bare texts, the
// integer code BAD_VALUE, stream failures, the XML library its exceptions and the standard
// library its own. Every place that turns a caught error into words goes through here.
#pragma once
#include <exception>
#include <string>

namespace Quor::Std {

// The text for a thrown const char* (empty when null), std::string or std::exception
// (a file's failure among them, with its reason), or the XML library's exception (its
// message); a stream failure and an integer code are described by what they mean.
// "unknown error" only for a kind the engine never throws.
std::string describeError(std::exception_ptr error);

} // namespace Quor::Std
