// A tokenizer that reads its words from an input stream.
#pragma once
#include "engine/io/InputStream.h"
#include "engine/io/Tokenizer.h"

class StreamTokenizer : public Tokenizer {
public:
    // Throws IOException for a null stream; owned: deleted with the tokenizer.
    StreamTokenizer(InputStream* stream, bool owned);
    ~StreamTokenizer() override;

protected:
    InputStream& stream() const { return *stream_; }

private:
    InputStream* stream_;
    bool owned_;
};
