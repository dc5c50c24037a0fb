/*
 * Runs file writes on one worker thread, which the first add() starts. A job goes from queue_ to
 * the worker and, if it has completions, these go on to finished_ until deliverFinishedWrites()
 * runs them on its caller's thread. mutex_ guards the lists and flags but is released while a file
 * is written and while the waker runs. wake_ tells the worker of a job or the stop; idle_ tells
 * waiters that a write has ended.
 */
#include "platform/WriteQueue.h"

#include "platform/AtomicFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace tum {

namespace {

struct Job {
    std::string path;  // native: the worker converts nothing
    std::string bytes;
    unsigned mode = 0644;
    // Holds the completions of all calls merged into this job; each gets the result of the one
    // write that is made.
    std::vector<WriteDone> done;
};

struct Finished {
    std::vector<WriteDone> done;
    bool ok = false;
};

class Queue {
public:
    // Completions are not run here, so finishWrites() has to come earlier when they matter.
    ~Queue() {
        // Whatever is still pending is written before the program ends.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    void add(std::string path, std::string bytes, WriteDone done, unsigned mode) {
        std::lock_guard<std::mutex> lock(mutex_);
        Job* same = nullptr;
        // The queue holds at most one job for a path, and a merged job keeps its place: after A, B
        // and A again, the new A is written before B. A job the worker has already taken is not
        // found here, so the new bytes are queued behind it.
        for (Job& job : queue_)
            if (job.path == path) same = &job;
        if (same) {
            // Not started yet: the newer bytes take its place.
            same->bytes = std::move(bytes);
            same->mode = mode;
            if (done) same->done.push_back(std::move(done));
        } else {
            Job job{std::move(path), std::move(bytes), mode, {}};
            if (done) job.done.push_back(std::move(done));
            queue_.push_back(std::move(job));
        }
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        wake_.notify_all();
    }

    void wait(const std::string& path) {
        // A writer or waker that waits for a file runs on the worker itself and would wait for its
        // own job for ever.
        if (std::this_thread::get_id() == worker_.get_id()) return;
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [&] { return !pendingLocked(path); });
    }

    std::vector<Finished> takeFinished() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Finished> out;
        out.swap(finished_);
        return out;
    }

    size_t pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        // The job being written has left queue_, so it is added here; completions not yet
        // delivered do not count.
        return queue_.size() + (busy_ ? 1 : 0);
    }

    void setWaker(std::function<void()> waker) {
        std::lock_guard<std::mutex> lock(mutex_);
        waker_ = std::move(waker);
    }

    void setWriter(FileWriter writer) {
        std::lock_guard<std::mutex> lock(mutex_);
        writer_ = std::move(writer);
    }

private:
    bool pendingLocked(const std::string& path) const {
        if (path.empty()) return busy_ || !queue_.empty();
        if (busy_ && current_ == path) return true;
        for (const Job& job : queue_)
            if (job.path == path) return true;
        return false;
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // The stop alone does not end the loop: jobs still queued are written first.
            if (queue_.empty()) return;  // stopping, and nothing left
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            current_ = job.path;
            // Copied under the lock, so setWriter() can replace the writer while this one runs.
            const FileWriter writer = writer_;
            lock.unlock();
            const bool ok = writer ? writer(wxString(job.path.c_str(), wxConvFile), job.bytes, job.mode)
                                   : writeFileAtomicNative(job.path, job.bytes.data(), job.bytes.size(), job.mode);
            lock.lock();
            busy_ = false;
            current_.clear();
            std::function<void()> waker;
            // Filled under the same lock that clears busy_, so whoever returns from wait() finds
            // the completions already there.
            if (!job.done.empty()) {
                finished_.push_back(Finished{std::move(job.done), ok});
                waker = waker_;
            }
            idle_.notify_all();
            if (waker) {
                // The waker may call back into the queue, which would deadlock on a mutex still
                // held.
                lock.unlock();
                waker();
                lock.lock();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    std::string current_;
    bool busy_ = false;
    bool stop_ = false;
    std::function<void()> waker_;
    FileWriter writer_;
    std::thread worker_;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void writeFileLater(const wxString& path, std::string bytes, WriteDone done, unsigned newMode) {
    queue().add(nativePath(path), std::move(bytes), std::move(done), newMode);
}

void waitForWrites(const wxString& path) { queue().wait(path.empty() ? std::string() : nativePath(path)); }

void deliverFinishedWrites() {
    // The whole list is taken before the first completion runs, without holding the lock, so a
    // completion may queue another write; its result comes with a later delivery.
    for (Finished& f : queue().takeFinished())
        for (WriteDone& done : f.done) done(f.ok);
}

void finishWrites() {
    // A completion may hand over another write (a retry): until none is left.
    do {
        waitForWrites();
        deliverFinishedWrites();
    } while (pendingWrites() != 0);
}

void setWriteWaker(std::function<void()> wake) { queue().setWaker(std::move(wake)); }

size_t pendingWrites() { return queue().pending(); }

void setFileWriterForTests(FileWriter writer) { queue().setWriter(std::move(writer)); }

}  // namespace tum
