// The one integer code the engine throws: a value or size it can't work with (a setting of
// the wrong form, a surface or texture size or pitch that doesn't fit, a pixel format code
// that no converter knows).
#pragma once

namespace Quor::Std {

constexpr int BAD_VALUE = 3;

} // namespace Quor::Std
