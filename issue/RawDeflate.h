// Raw deflate streams (no zlib or gzip header): the container of issue files.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

enum class InflateResult { Ok, Damaged, TooLarge };

// Inflates `in` into `out`, refusing more than maxOut bytes. When `enough`
// is given it is asked after each piece of output and ends the inflation
// early (Ok) once it returns true; the stream's end is then not checked.
InflateResult inflateRaw(const void* in, size_t size, std::string& out, size_t maxOut,
                         const std::function<bool(const std::string&)>& enough = {});

// Compresses bytes (level 1 fastest .. 9 smallest) with zlib's window bits:
// -15 a raw deflate stream, 15 with a zlib header, 31 with a gzip header.
std::string deflateStream(const std::string& in, int level, int windowBits);

// Compresses bytes into a raw deflate stream.
inline std::string deflateRaw(const std::string& in, int level = 9) {
    return deflateStream(in, level, -15);
}
