// Files written away from the screen's thread: the bytes are made on the
// caller's thread (cheap), and one worker writes them atomically
// (writeFileAtomic: temporary file, fsync, rename) in the order they were
// handed over. A later write of a file whose earlier write has not started
// yet replaces it, so a busy disk never piles up stale copies.
//
// What the caller is told of a write comes back on the caller's own thread:
// the worker only wakes it (setWriteWaker), and the caller runs the
// completions with deliverFinishedWrites (the program from its event loop,
// tests directly). Readers of a file wait for its pending write
// (readFileBounded does), so nothing reads an old copy.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>

namespace tum {

// Told whether the write succeeded (the old file stays when it did not).
using WriteDone = std::function<void(bool ok)>;

// Hands the bytes of `path` to the worker; returns at once.
void writeFileLater(const wxString& path, std::string bytes, WriteDone done = {}, unsigned newMode = 0644);

// Waits until no write of `path` is pending (every file when empty). Runs
// no completion.
void waitForWrites(const wxString& path = wxString());

// Runs the completions of the writes that have finished, on this thread.
void deliverFinishedWrites();

// Waits for every pending write and runs every completion (at exit, before
// the program ends, and in tests).
void finishWrites();

// Called on the worker's thread when a write finished and its completion
// waits; the program posts deliverFinishedWrites to its GUI thread here.
void setWriteWaker(std::function<void()> wake);

// Writes handed over and not finished yet.
size_t pendingWrites();

// Replaces how a file is written (tests: a slow disk, a failing one);
// null restores writeFileAtomic.
using FileWriter = std::function<bool(const wxString& path, const std::string& bytes, unsigned mode)>;
void setFileWriterForTests(FileWriter writer);

}  // namespace tum
