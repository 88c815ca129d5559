// RIFF containers: chunks of a four-character id, a 32-bit little-endian size of the content
// and the content, followed by one zero pad byte when the size is odd. Lists ("RIFF", "LIST")
// carry a form type and nested chunks; their size counts the form type, the nested chunks and
// their pad bytes.
#pragma once

#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace Tools::Formats {

class RiffWriter {
public:
    // Opens a list chunk ("RIFF" or "LIST") with its form type; close it with endList.
    void beginList(const std::string& id, const std::string& formType);
    void endList();
    // One chunk with its content and, for an odd size, the pad byte.
    void chunk(const std::string& id, const Bytes& content);

    // The finished container; every list must be closed.
    Bytes take();

private:
    static void checkId(const std::string& id);

    ByteWriter out_;
    std::vector<std::size_t> open_;
};

} // namespace Tools::Formats
