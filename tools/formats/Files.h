// Writing finished files: the folders on the way are made, and the file is written under a
// temporary name and renamed into place, so a reader never sees half a file.
#pragma once

#include <string>

#include "tools/formats/ByteWriter.h"

namespace Tools::Formats {

// Throws std::runtime_error naming the path when the file can't be written.
void writeFile(const std::string& path, const Bytes& bytes);
void writeFile(const std::string& path, const std::string& text);

} // namespace Tools::Formats
