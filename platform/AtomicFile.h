// Every file the program writes goes through here: the bytes go to a
// temporary file in the same folder, are synced, and the temporary file is
// renamed over the target. Any failure removes the temporary file and leaves
// the old target untouched.
#pragma once

#include <wx/string.h>
#include <string>

namespace tum {

// Writes `size` bytes to `path`. A new file gets `newMode`; an existing file
// keeps its permission bits. An existing file without write permission for
// its owner is not replaced (failure), nor is anything but a regular file.
// On failure `error` (when given) says what went wrong, in Russian (UTF-8).
bool writeFileAtomic(const wxString& path, const void* data, size_t size,
                     unsigned newMode = 0644, std::string* error = nullptr);

// The same for a path already in the file system's bytes (no conversion,
// so any thread may call it).
bool writeFileAtomicNative(const std::string& nativePath, const void* data, size_t size,
                           unsigned newMode = 0644, std::string* error = nullptr);

inline bool writeFileAtomic(const wxString& path, const std::string& bytes,
                            unsigned newMode = 0644, std::string* error = nullptr) {
    return writeFileAtomic(path, bytes.data(), bytes.size(), newMode, error);
}

// Copies a file atomically (same rules as writeFileAtomic for the target).
// `maxSize` caps what is read from the source.
bool copyFileAtomic(const wxString& from, const wxString& to, unsigned newMode = 0644,
                    size_t maxSize = size_t(256) << 20, std::string* error = nullptr);

// Reads a whole file, refusing one larger than maxSize. Only a regular file
// is read: a folder, a named pipe, a socket or a device is NotRegular, and
// no read ever waits for a writer.
enum class ReadResult { Ok, Missing, TooLarge, Error, NotRegular };
ReadResult readFileBounded(const wxString& path, std::string& out, size_t maxSize);

// Opens a file for reading without blocking: a descriptor (>= 0) of a
// regular file, else -1 with the reason in `why` (Missing, NotRegular or
// Error). Every reader of files the user can replace goes through here, so
// that a named pipe put in place of a file cannot hang the program.
int openRegularFile(const std::string& nativePath, ReadResult* why = nullptr);

// A file system path as bytes (file names are UTF-8 on this system).
std::string nativePath(const wxString& path);

// What a file of this mode (stat's st_mode) is when it is not a regular
// file, in Russian ("папка", "устройство", "именованный канал", "сокет");
// empty for a regular file.
const char* nonRegularFileKind(unsigned mode);

// Whether two paths name one file (the same device and inode, links
// followed); false when either is not there.
bool sameFile(const wxString& a, const wxString& b);

// Where a file written to `path` ends up: its real path, every link
// followed; for a file not there yet, its folder's real path and its name.
// Empty when even the folder is not there.
wxString realTarget(const wxString& path);

}  // namespace tum
