// The XML library's byte source over an engine stream, which it neither closes nor
// deletes: the stream's owner does, after the parse.
#pragma once
#include <xercesc/util/BinInputStream.hpp>

class InputStream;

namespace Quor {

class InputStreamWrapperStream : public xercesc::BinInputStream {
public:
    explicit InputStreamWrapperStream(InputStream* stream) : stream_(stream) {}
    ~InputStreamWrapperStream() override;

    // The bytes this wrapper has read so far.
    XMLFilePos curPos() const override { return position_; }
    // Up to maximum bytes; 0 at the end of the stream.
    XMLSize_t readBytes(XMLByte* buffer, XMLSize_t maximum) override;
    // Unknown: the document's own declaration decides the encoding.
    const XMLCh* getContentType() const override { return nullptr; }

private:
    InputStream* stream_;
    XMLFilePos position_ = 0;
};

} // namespace Quor
