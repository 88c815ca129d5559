// An input stream over another one. read and readBlock are the inner stream's; the
// typed reads and skip go through this stream's own read and readBlock, so that a
// filter stacked on top of another sees every byte.
#pragma once
#include "engine/io/InputStream.h"

class NarrowFilterInputStream : public InputStream {
public:
    // Throws IOException for a null inner stream; owned: deleted with this stream.
    NarrowFilterInputStream(InputStream* inner, bool owned);
    ~NarrowFilterInputStream() override;

    int read() override;
    size_t readBlock(void* buffer, size_t count) override;

protected:
    // Closes the inner stream only when it is owned.
    void doClose() override;
    InputStream* inner() const { return inner_; }

private:
    InputStream* inner_;
    bool owned_;
};
