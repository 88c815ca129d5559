/*
 * Holds the stream that words are read from, rejecting null before anything is stored, and deletes
 * it only when owned.
 */
#include "engine/io/StreamTokenizer.h"

#include "engine/io/RequiredStream.h"

StreamTokenizer::StreamTokenizer(InputStream* stream, bool owned)
    : stream_(requiredStream(stream)), owned_(owned) {}

StreamTokenizer::~StreamTokenizer() {
    if (owned_)
        delete stream_;
}
