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

// Compresses bytes into a raw deflate stream (level 1 fastest .. 9 smallest).
std::string deflateRaw(const std::string& in, int level = 9);
