/*
 * Decodes integers, byte ranges and page strings from memory the caller owns, without copying the
 * input. The reads all end in need(), which alone compares a length with what is left and clears
 * ok_ on a shortage. The position moves only after that check, so pos_ never passes size_.
 */
#include "ByteReader.h"

#include "Cp1251.h"

#include <cstring>

namespace tum {

bool ByteReader::need(size_t n) {
    // Written as a subtraction because pos_ + n could wrap around for a huge n; size_ - pos_
    // cannot, as pos_ <= size_.
    if (!ok_ || n > size_ - pos_) {
        ok_ = false;
        return false;
    }
    return true;
}

bool ByteReader::u8(uint8_t& v) {
    if (!need(1)) return false;
    v = p_[pos_++];
    return true;
}

bool ByteReader::i8(int8_t& v) {
    uint8_t b;
    if (!u8(b)) return false;
    v = static_cast<int8_t>(b);
    return true;
}

bool ByteReader::u16(uint16_t& v) {
    if (!need(2)) return false;
    // Low byte first: the bytes 34 12 (hex) give 0x1234.
    v = uint16_t(p_[pos_] | (p_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
}

bool ByteReader::u32(uint32_t& v) {
    if (!need(4)) return false;
    v = uint32_t(p_[pos_]) | (uint32_t(p_[pos_ + 1]) << 8) | (uint32_t(p_[pos_ + 2]) << 16) |
        (uint32_t(p_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
}

bool ByteReader::i32(int32_t& v) {
    uint32_t u;
    if (!u32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool ByteReader::skip(size_t n) {
    if (!need(n)) return false;
    pos_ += n;
    return true;
}

bool ByteReader::bytes(size_t n, const uint8_t*& out) {
    if (!need(n)) return false;
    out = p_ + pos_;
    pos_ += n;
    return true;
}

bool ByteReader::pageString(wxString& out, size_t maxChars) {
    uint16_t n;
    const uint8_t* b;
    // On failure `out` is left untouched.
    if (!u16(n) || !bytes(n, b)) return false;
    const void* zero = std::memchr(b, 0, n);
    size_t len = zero ? size_t(static_cast<const uint8_t*>(zero) - b) : n;
    // With maxChars 5, a text of 8 bytes gives 4 characters and "…". A maxChars of 0 means no
    // limit, which also keeps maxChars - 1 from wrapping.
    if (len > maxChars && maxChars > 0) {
        out = cp1251::decode(b, maxChars - 1);
        out += wxUniChar(0x2026);
        return true;
    }
    out = cp1251::decode(b, len);
    return true;
}

ByteReader ByteReader::sub(size_t n) {
    const uint8_t* b;
    // A range that is too short fails both readers, this one and the one returned. Later failures
    // in the returned reader do not reach this one.
    if (!bytes(n, b)) {
        ByteReader r;
        r.ok_ = false;
        return r;
    }
    return ByteReader(b, n);
}

}  // namespace tum
