// Bounded little-endian reader over a byte range. Every read checks the
// remaining length; after the first failed read every later read fails too,
// so a parser can read a whole block and test ok() once.
#pragma once

#include <wx/string.h>
#include <cstddef>
#include <cstdint>

namespace tum {

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, size_t size)
        : p_(static_cast<const uint8_t*>(data)), size_(size) {}

    bool ok() const { return ok_; }
    size_t offset() const { return pos_; }
    size_t size() const { return size_; }
    size_t remaining() const { return ok_ ? size_ - pos_ : 0; }
    bool atEnd() const { return remaining() == 0; }
    // Marks the reader failed (a caller found the data inconsistent).
    void fail() { ok_ = false; }

    bool u8(uint8_t& v);
    bool i8(int8_t& v);
    bool u16(uint16_t& v);
    bool u32(uint32_t& v);
    bool i32(int32_t& v);
    bool skip(size_t n);
    // Points `out` at the next n bytes and steps over them.
    bool bytes(size_t n, const uint8_t*& out);
    // Page string: u16 byte count, then that many Windows-1251 bytes. A zero
    // byte ends the text early but the whole count is consumed. A text of
    // more than `maxChars` characters keeps its first maxChars - 1 and ends
    // in "…"; the rest is never decoded.
    bool pageString(wxString& out, size_t maxChars = size_t(-1));
    // A reader over the next n bytes; this reader steps over them.
    ByteReader sub(size_t n);
    // The bytes not read yet.
    const uint8_t* here() const { return p_ + pos_; }

private:
    bool need(size_t n);

    const uint8_t* p_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace tum
