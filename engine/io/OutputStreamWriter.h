// Writes characters as bytes onto an output stream; the stream's failures
// (IOException) pass to the caller.
#pragma once
#include "engine/io/OutputStream.h"
#include "engine/io/Writer.h"

class OutputStreamWriter : public Writer {
public:
    // owned: the stream is deleted (and so closed) with the writer.
    OutputStreamWriter(OutputStream* stream, bool owned);
    ~OutputStreamWriter() override;

    void writeChars(const char* chars, size_t count) override;

private:
    OutputStream* stream_;
    bool owned_;
};
