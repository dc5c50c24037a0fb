/*
 * Wraps zlib for whole buffers in memory. Inflation loops, topping up the input, growing the
 * output by one piece and then deciding whether to stop: first on the size limit, then on the
 * stream's end, then on the caller's own test. Compression needs no loop, because its output
 * buffer is sized for the worst case beforehand.
 */
#include "issue/RawDeflate.h"

#include <zlib.h>

#include <algorithm>

InflateResult inflateRaw(const void* in, size_t size, std::string& out, size_t maxOut,
                         const std::function<bool(const std::string&)>& enough) {
    out.clear();
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return InflateResult::Damaged;
    z.next_in = static_cast<Bytef*>(const_cast<void*>(in));
    z.avail_in = 0;
    size_t fed = 0;
    // Small pieces while only a head is wanted, large ones for whole files.
    const size_t piece = enough ? 1024 : 256 * 1024;
    InflateResult result = InflateResult::Damaged;
    for (;;) {
        if (z.avail_in == 0 && fed < size) {
            // zlib counts input in a uInt, so a larger buffer is fed in slices of at most 1 GiB.
            uInt n = uInt(std::min<size_t>(size - fed, 1u << 30));
            z.next_in = static_cast<Bytef*>(const_cast<void*>(in)) + fed;
            z.avail_in = n;
            fed += n;
        }
        size_t have = out.size();
        // With maxOut 100 and 100 bytes already out, room is 1: another byte makes 101 and
        // TooLarge, while a stream of exactly 100 can still report its end.
        size_t room = std::min(piece, maxOut - have + 1);  // one byte more shows an overflow
        out.resize(have + room);
        z.next_out = reinterpret_cast<Bytef*>(&out[have]);
        z.avail_out = uInt(room);
        int rc = inflate(&z, Z_NO_FLUSH);
        // Cut back to the bytes really produced, since the next round appends at out.size().
        out.resize(have + (room - z.avail_out));
        if (out.size() > maxOut) {
            result = InflateResult::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            result = InflateResult::Ok;
            break;
        }
        if (enough && out.size() > have && enough(out)) {
            result = InflateResult::Ok;
            break;
        }
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && fed == size) break;  // truncated
        // Z_BUF_ERROR only means that no progress was possible; with input still to feed, the loop
        // goes on.
        if (rc != Z_OK && rc != Z_BUF_ERROR) break;
    }
    inflateEnd(&z);
    if (result != InflateResult::Ok && result != InflateResult::TooLarge) result = InflateResult::Damaged;
    return result;
}

std::string deflateStream(const std::string& in, int level, int windowBits) {
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(in.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}
