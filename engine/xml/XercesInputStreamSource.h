// An input source for the XML library's parse calls that reads an engine stream. The
// stream stays its owner's.
#pragma once
#include <xercesc/sax/InputSource.hpp>

class InputStream;

namespace Quor {

class XercesInputStreamSource : public xercesc::InputSource {
public:
    explicit XercesInputStreamSource(InputStream* stream);
    ~XercesInputStreamSource() override;

    // A new wrapper at position 0 over the same stream each time; the library owns it.
    xercesc::BinInputStream* makeStream() const override;

private:
    InputStream* stream_;
};

} // namespace Quor
