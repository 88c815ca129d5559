/*
 * Decodes the source block by block and queues the good bytes in ready_, from which readBlock
 * serves its caller; read() is a readBlock of one byte. A sequence split between two blocks waits
 * in carry_ and goes in front of the next block. The first byte that doesn't decode either ends
 * the stream there or, when the document's start names another encoding, switches checking off for
 * good.
 */
#include "engine/xml/UTF8Check.h"

#include "engine/std/StringUtils.h"
#include "engine/std/UTF8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Quor {

namespace {

// Enough for any XML declaration that names an encoding.
constexpr size_t HEAD_LENGTH = 256;

} // namespace

UTF8Check::UTF8Check(InputStream& in) : in_(in) { markOpen(); }

UTF8Check::~UTF8Check() { closeQuietly(); }

int UTF8Check::read() {
    unsigned char byte = 0;
    return readBlock(&byte, 1) == 1 ? byte : END_OF_STREAM;
}

size_t UTF8Check::readBlock(void* buffer, size_t count) {
    if (count == 0)
        return 0;
    // A block can leave ready_ empty, as when it holds only part of one sequence, so this repeats
    // until there are bytes to give or the source has ended.
    while (readOffset_ == ready_.size()) {
        if (ended_)
            return END_OF_STREAM;
        ready_.clear();
        readOffset_ = 0;
        char block[4096];
        const size_t got = countBytesRead(in_.readBlock(block, sizeof block), sizeof block);
        if (got == 0) {
            ended_ = true;
            // Bytes still carried at the end are a sequence that nothing can complete. They are
            // not handed on.
            if (checking_ && !carry_.empty()) {
                failed_ = cutShort_ = true;
                badByte_ = static_cast<unsigned char>(carry_[0]);
            }
            continue;
        }
        feed(block, got);
    }
    const size_t n = std::min(count, ready_.size() - readOffset_);
    std::memcpy(buffer, ready_.data() + readOffset_, n);
    readOffset_ += n;
    return n;
}

void UTF8Check::feed(const char* data, size_t length) {
    if (head_.size() < HEAD_LENGTH)
        head_.append(data, std::min(length, HEAD_LENGTH - head_.size()));
    if (!checking_) {
        ready_.append(data, length);
        return;
    }
    std::string text = carry_;
    carry_.clear();
    text.append(data, length);
    size_t i = 0;
    while (i < text.size()) {
        uint32_t c = 0;
        const size_t n = Std::decodeUTF8(text.data(), text.size(), i, c);
        if (n == 0) {
            if (Std::isUTF8Prefix(text.data(), text.size(), i)) {
                carry_ = text.substr(i);
                break;
            }
            // The encoding is asked for only here, so a document that names another one is still
            // checked until its first undecodable byte.
            if (!declaresUTF8()) {
                checking_ = false;
                // text begins with the carried bytes, so taking all of it loses none; later blocks
                // go straight to ready_.
                i = text.size();
                break;
            }
            // The characters before the bad byte are still queued below; ended_ only stops further
            // reads of the source.
            failed_ = ended_ = true;
            badByte_ = static_cast<unsigned char>(text[i]);
            break;
        }
        // Lines end at LF, CR or CR LF; the byte-order mark takes no column.
        if (c == '\n') {
            // The CR already counted this line end. afterCR_ is a field, so a CR LF split between
            // two blocks also counts once.
            if (!afterCR_) {
                ++line_;
                column_ = 0;
            }
        } else if (c == '\r') {
            ++line_;
            column_ = 0;
        } else if (started_ || c != 0xFEFF) {
            ++column_;
        }
        afterCR_ = c == '\r';
        started_ = true;
        i += n;
    }
    ready_.append(text, 0, i);
}

bool UTF8Check::declaresUTF8() const {
    const auto starts = [&](const char* prefix, size_t n) {
        return head_.size() >= n && std::memcmp(head_.data(), prefix, n) == 0;
    };
    if (starts("\xEF\xBB\xBF", 3))
        return true;
    // The lengths are explicit because some of these prefixes contain a zero byte.
    if (starts("\xFE\xFF", 2) || starts("\xFF\xFE", 2) || starts("\0<", 2) || starts("<\0", 2))
        return false;
    if (!starts("<?xml", 5))
        return true;
    const std::string declaration = head_.substr(0, head_.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string::npos)
        return true;
    at = declaration.find_first_of("\"'", at);
    if (at == std::string::npos)
        return true;
    // Searches for the same quote that opened the name. Without one, the name is the rest of the
    // declaration.
    const size_t end = declaration.find(declaration[at], at + 1);
    std::string name = declaration.substr(at + 1, end == std::string::npos ? end : end - at - 1);
    Std::toLower(name);
    return name == "utf-8" || name == "utf8";
}

std::string UTF8Check::describe() const {
    if (cutShort_)
        return "a UTF-8 sequence cut short by the end of the file";
    char text[32];
    std::snprintf(text, sizeof text, "invalid UTF-8 byte 0x%02X", badByte_);
    return text;
}

bool UTF8Check::comesFirst(unsigned long line, unsigned long column) const {
    // With four characters before the bad byte, column_ is 4 and column() is 5: an error at column
    // 4 of that line comes first, one at column 5 doesn't.
    return line < line_ || (line == line_ && column < this->column());
}

} // namespace Quor
