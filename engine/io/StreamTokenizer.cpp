#include "engine/io/StreamTokenizer.h"

namespace {
InputStream* required(InputStream* s) {
    if (!s)
        throw IOException();
    return s;
}
} // namespace

StreamTokenizer::StreamTokenizer(InputStream* stream, bool owned)
    : stream_(required(stream)), owned_(owned) {}

StreamTokenizer::~StreamTokenizer() {
    if (owned_)
        delete stream_;
}
