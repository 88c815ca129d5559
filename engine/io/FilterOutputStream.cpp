/*
 * Forwards each write to the inner stream under its own type instead of breaking it into bytes, so
 * the inner stream decides how a value is laid out. A derived stream can change a value and then
 * call the version here to pass it on.
 */
#include "engine/io/FilterOutputStream.h"

#include "engine/io/RequiredStream.h"

FilterOutputStream::FilterOutputStream(OutputStream* inner, bool owned)
    : inner_(requiredStream(inner)), owned_(owned) {
    // A null inner stream has already thrown by now, so only a stream with a target is marked
    // open.
    markOpen();
}

FilterOutputStream::~FilterOutputStream() {
    // Must come before the delete, as closing goes through inner_.
    closeQuietly();
    if (owned_)
        delete inner_;
}

void FilterOutputStream::flush() { inner_->flush(); }

void FilterOutputStream::doClose() { inner_->close(); }

void FilterOutputStream::doWriteByte(uint8_t value) { inner_->writeByte(value); }
void FilterOutputStream::doWriteBlock(const void* data, size_t count) {
    inner_->writeBlock(data, count);
}
void FilterOutputStream::doWriteInt8(int8_t value) { inner_->writeInt8(value); }
void FilterOutputStream::doWriteUInt8(uint8_t value) { inner_->writeUInt8(value); }
void FilterOutputStream::doWriteInt16(int16_t value) { inner_->writeInt16(value); }
void FilterOutputStream::doWriteUInt16(uint16_t value) { inner_->writeUInt16(value); }
void FilterOutputStream::doWriteInt32(int32_t value) { inner_->writeInt32(value); }
void FilterOutputStream::doWriteUInt32(uint32_t value) { inner_->writeUInt32(value); }
void FilterOutputStream::doWriteLong(int32_t value) { inner_->writeLong(value); }
void FilterOutputStream::doWriteULong(uint32_t value) { inner_->writeULong(value); }
void FilterOutputStream::doWriteFloat(float value) { inner_->writeFloat(value); }
void FilterOutputStream::doWriteDouble(double value) { inner_->writeDouble(value); }
