/*
 * Hands each run of characters to the stream as one writeBlock, so auto-flush applies once per
 * run.
 */
#include "engine/io/OutputStreamWriter.h"

OutputStreamWriter::OutputStreamWriter(OutputStream* stream, bool owned)
    : stream_(stream), owned_(owned) {}

OutputStreamWriter::~OutputStreamWriter() {
    if (owned_)
        delete stream_;
}

void OutputStreamWriter::writeChars(const char* chars, size_t count) {
    stream_->writeBlock(chars, count);
}
