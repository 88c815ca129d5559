/*
 * Passes the library's block requests on to the engine stream and counts the bytes delivered; a
 * null stream reads as an empty one.
 */
#include "engine/xml/InputStreamWrapperStream.h"

#include "engine/io/InputStream.h"

namespace Quor {

InputStreamWrapperStream::~InputStreamWrapperStream() = default;

XMLSize_t InputStreamWrapperStream::readBytes(XMLByte* buffer, XMLSize_t maximum) {
    if (!stream_ || maximum == 0)
        return 0;
    const size_t n = countBytesRead(stream_->readBlock(buffer, maximum), maximum);
    position_ += n;
    return n;
}

} // namespace Quor
