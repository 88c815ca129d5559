/*
 * Gives the library a new wrapper for each request; all wrappers read the same engine stream, so a
 * later one continues where an earlier one stopped.
 */
#include "engine/xml/XercesInputStreamSource.h"

#include "engine/xml/InputStreamWrapperStream.h"

#include <xercesc/util/PlatformUtils.hpp>

namespace Quor {

XercesInputStreamSource::XercesInputStreamSource(InputStream* stream)
    : xercesc::InputSource(xercesc::XMLPlatformUtils::fgMemoryManager), stream_(stream) {}

XercesInputStreamSource::~XercesInputStreamSource() = default;

xercesc::BinInputStream* XercesInputStreamSource::makeStream() const {
    return new InputStreamWrapperStream(stream_);
}

} // namespace Quor
