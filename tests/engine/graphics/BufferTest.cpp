/*
 * Checks the memory block behind vertex and index buffers: when it appears, when a resize keeps or
 * drops it, and how the context follows the current buffer. Buffers come from a recording context,
 * whose call list shows what reached the graphics side. A block is made by need, so several tests
 * ask hasBlock() before they lock, because locking would create one. The context holds plain
 * pointers to its current buffers, which destruction must clear and a new block must refresh.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include "tests/support/RecordingRenderContext.h"

using namespace Quor;
using namespace Quor::Graphics;
using QuorTest::RecordingIndexBuffer;
using QuorTest::RecordingRenderContext;
using QuorTest::RecordingVertexBuffer;

namespace {

class BufferTest : public ::testing::Test {
protected:
    // Calls recorded during initialize() are dropped, so a test can expect an empty list until it
    // causes a call itself.
    BufferTest() : context(new RecordingRenderContext()) {
        context->initialize();
        context->clearCalls();
    }

    // MakingAndLockingCallsNothing reads back this usage and the vertex definition 1.
    std::unique_ptr<VertexBuffer> vertices(uint32_t bytes) {
        return context->createVertexBuffer(bytes, BufferUsage::DYNAMIC_DRAW, 1);
    }

    // Fills a block with 0, 1, 2, ...
    static void fill(void* block, uint32_t bytes) {
        auto* p = static_cast<uint8_t*>(block);
        // Values wrap after 255, so the pattern repeats in blocks longer than 256 bytes.
        for (uint32_t i = 0; i < bytes; ++i)
            p[i] = static_cast<uint8_t>(i);
    }
    static bool holdsSequence(const void* block, uint32_t bytes) {
        auto* p = static_cast<const uint8_t*>(block);
        for (uint32_t i = 0; i < bytes; ++i)
            if (p[i] != static_cast<uint8_t>(i))
                return false;
        return true;
    }

    // Buffers are locals of the test bodies, so they are destroyed before this reference lets go
    // of the context.
    Std::Ref<RecordingRenderContext> context;
};

} // namespace

TEST_F(BufferTest, MakingAndLockingCallsNothing) {
    auto buffer = vertices(64);
    EXPECT_EQ(buffer->getSize(), 64u);
    EXPECT_EQ(&buffer->getUsage(), &BufferUsage::DYNAMIC_DRAW);
    EXPECT_EQ(buffer->getVertexDefinition(), 1u);
    EXPECT_EQ(&buffer->getRenderContext(), context.get());
    // Size and usage are known at once, but the block waits for the first lock.
    EXPECT_FALSE(static_cast<RecordingVertexBuffer&>(*buffer).hasBlock());
    void* p = buffer->lock(BufferAccess::OVERWRITE);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(buffer->lock(BufferAccess::READ_ONLY), p); // no copy, same block
    // unlock() takes the pointer by reference and sets it to null, so the caller cannot go on
    // using it by mistake.
    buffer->unlock(p);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(context->calls.empty());
}

// Starting from 100 bytes, a new size of 50 to 99 keeps the block, while 49 falls below half and
// 101 no longer fits. Setting the same size returns false and touches nothing.
TEST_F(BufferTest, SetSizeKeepsTheBlockOnlyWithinHalfToWhole) {
    struct Row {
        uint32_t newSize;
        bool changed;
        bool kept;
    };
    const Row rows[] = {{100, false, true}, {50, true, true},   {99, true, true},
                        {49, true, false},  {101, true, false}, {0, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.newSize);
        auto buffer = vertices(100);
        void* block = buffer->lock(BufferAccess::OVERWRITE);
        fill(block, 100);
        buffer->unlock(block);

        EXPECT_EQ(buffer->setSize(row.newSize), row.changed);
        EXPECT_EQ(buffer->getSize(), row.newSize);
        auto& storage = static_cast<RecordingVertexBuffer&>(*buffer);
        // Must come before the next lock, which makes a fresh block where the old one was dropped.
        EXPECT_EQ(storage.hasBlock(), row.kept);
        void* after = buffer->lock(BufferAccess::READ_WRITE);
        // Only a kept block has known contents; its first newSize bytes must still hold the
        // pattern.
        if (row.kept) {
            EXPECT_TRUE(holdsSequence(after, row.newSize));
        }
        if (row.newSize == 0) {
            EXPECT_EQ(after, nullptr);
        }
        // Under ASan a fresh block is exactly the new size: writing all of it is clean.
        if (after)
            std::memset(after, 0xAB, row.newSize);
        buffer->unlock(after);
    }
}

TEST_F(BufferTest, SizeZeroLocksToNull) {
    auto buffer = vertices(0);
    EXPECT_EQ(buffer->lock(BufferAccess::OVERWRITE), nullptr);
    auto filled = vertices(16);
    // A null source is accepted with zero bytes and leaves no block behind.
    filled->setRawData(nullptr, 0);
    EXPECT_EQ(filled->getSize(), 0u);
    EXPECT_FALSE(static_cast<RecordingVertexBuffer&>(*filled).hasBlock());
}

TEST_F(BufferTest, SetRawDataReplacesTheContents) {
    auto buffer = vertices(4);
    uint8_t data[40];
    fill(data, sizeof data);
    // The size follows the data, here growing from 4 to 40 bytes.
    buffer->setRawData(data, sizeof data);
    EXPECT_EQ(buffer->getSize(), 40u);
    EXPECT_TRUE(holdsSequence(buffer->lock(BufferAccess::READ_ONLY), 40));
}

// Twelve bytes hold six 16-bit or three 32-bit indices, so s[5] and i[2] are the last elements.
TEST_F(BufferTest, TypedIndexLocksCheckTheType) {
    auto shorts = context->createIndexBuffer(12, BufferUsage::STATIC_DRAW, IndexType::UINT16);
    auto ints = context->createIndexBuffer(12, BufferUsage::STATIC_DRAW, IndexType::UINT32);
    EXPECT_EQ(&shorts->getIndexType(), &IndexType::UINT16);

    uint16_t* s = shorts->lockUInt16(BufferAccess::OVERWRITE);
    ASSERT_NE(s, nullptr);
    s[0] = 7;
    s[5] = 9;
    EXPECT_EQ(static_cast<void*>(s), shorts->getData());
    uint32_t* i = ints->lockUInt32(BufferAccess::OVERWRITE);
    i[2] = 0xDEADBEEF;
    EXPECT_EQ(static_cast<uint32_t*>(ints->getData())[2], 0xDEADBEEFu);

    struct Row {
        IndexBuffer* buffer;
        bool wide;
    };
    auto fresh = context->createIndexBuffer(8, BufferUsage::STATIC_DRAW, IndexType::UINT16);
    // Each buffer is locked with the width it does not have. The fresh one has never been locked,
    // which shows that the type is checked before a block is made.
    for (const Row& row :
         {Row{shorts.get(), true}, Row{ints.get(), false}, Row{fresh.get(), true}}) {
        try {
            if (row.wide)
                row.buffer->lockUInt32(BufferAccess::OVERWRITE);
            else
                row.buffer->lockUInt16(BufferAccess::OVERWRITE);
            ADD_FAILURE() << "no type mismatch";
        } catch (const std::logic_error& e) {
            // Both widths give this same text.
            EXPECT_STREQ(e.what(), "Type mismatch in IndexBuffer::setData()");
        }
    }
    // The refused lock left the fresh buffer without a block.
    EXPECT_FALSE(static_cast<RecordingIndexBuffer&>(*fresh).hasBlock());
}

TEST_F(BufferTest, DestroyingTheCurrentBufferLeavesNoneCurrent) {
    auto current = vertices(12);
    auto other = vertices(12);
    auto indices = context->createIndexBuffer(6, BufferUsage::STATIC_DRAW, IndexType::UINT16);
    auto spare = context->createIndexBuffer(6, BufferUsage::STATIC_DRAW, IndexType::UINT16);
    context->setVertexBuffer(current.get());
    context->setIndexBuffer(indices.get());

    // Destroying buffers that are not current must leave the current ones in place.
    other.reset();
    spare.reset();
    EXPECT_EQ(context->getVertexBuffer(), current.get());
    EXPECT_EQ(context->getIndexBuffer(), indices.get());
    // Here the context must forget the buffer, or it would keep a dangling pointer.
    current.reset();
    indices.reset();
    EXPECT_EQ(context->getVertexBuffer(), nullptr);
    EXPECT_EQ(context->getIndexBuffer(), nullptr);
}

TEST_F(BufferTest, AResizedCurrentVertexBufferIsBoundAgain) {
    auto buffer = vertices(100);
    context->setVertexBuffer(buffer.get());
    EXPECT_EQ(context->boundVertexData, buffer->lock(BufferAccess::READ_ONLY));
    context->clearCalls();

    buffer->setSize(60); // the block stays: nothing to tell
    EXPECT_TRUE(context->calls.empty());

    // The count is read before the lock below, so it is the resize itself that binds the new
    // block.
    buffer->setSize(400); // a new block: the context must learn its address
    EXPECT_EQ(context->count("bindVertexBuffer"), 1);
    void* block = buffer->lock(BufferAccess::OVERWRITE);
    EXPECT_EQ(context->boundVertexData, block);
    std::memset(block, 0, 400);

    // A buffer that is not current is not bound by a resize.
    auto idle = vertices(100);
    context->clearCalls();
    idle->setSize(1000);
    EXPECT_TRUE(context->calls.empty());
}
