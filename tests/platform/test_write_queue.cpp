#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/WriteQueue.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <vector>

using tumtest::readAll;
using tumtest::writeAll;

namespace {

// A disk that takes its time: every write waits until the test opens the
// disk, then for `ms` more, and what was written (in order) is recorded. A
// disk left closed opens by itself after a minute, so that a caller that
// wrongly waits for the disk still ends, and says so (timedOut).
class SlowDisk {
public:
    explicit SlowDisk(int ms) {
        tum::setFileWriterForTests([this, ms](const wxString& path, const std::string& bytes, unsigned mode) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ++entered_;
                opened_.notify_all();
                if (!opened_.wait_for(lock, std::chrono::minutes(1), [this] { return open_; })) timedOut_ = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));  // the disk's own slowness
            {
                std::lock_guard<std::mutex> lock(mutex_);
                order_.push_back(path.AfterLast('/') + "=" + wxString::FromUTF8(bytes));
            }
            return tum::writeFileAtomic(path, bytes, mode);
        });
    }
    ~SlowDisk() {
        open();
        tum::finishWrites();
        tum::setFileWriterForTests(nullptr);
    }
    void open() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Until the writer has taken its first file (and waits at the disk).
    bool waitUntilEntered() {
        std::unique_lock<std::mutex> lock(mutex_);
        return opened_.wait_for(lock, std::chrono::minutes(1), [this] { return entered_ > 0; });
    }
    bool timedOut() {
        std::lock_guard<std::mutex> lock(mutex_);
        return timedOut_;
    }
    std::vector<wxString> order() {
        std::lock_guard<std::mutex> lock(mutex_);
        return order_;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool timedOut_ = false;
    int entered_ = 0;
    std::vector<wxString> order_;
};

class WriteQueue : public ::testing::Test {
protected:
    tumtest::TempHome home;
    wxString file(const char* name) const { return home.path() + "/" + name; }
};

}  // namespace

TEST_F(WriteQueue, HandsOverAtOnceAndWritesInOrderTheNewestOfEachFile) {
    SlowDisk disk(20);
    tum::writeFileLater(file("a"), "1");
    ASSERT_TRUE(disk.waitUntilEntered());  // "a" 1 is being written: the rest wait behind it
    tum::writeFileLater(file("b"), "1");
    tum::writeFileLater(file("a"), "2");  // waits behind "a" 1, until 3 takes its place
    tum::writeFileLater(file("c"), "1");
    tum::writeFileLater(file("a"), "3");
    // All handed over while the disk has written nothing yet.
    EXPECT_FALSE(disk.timedOut()) << "the caller never waits for the disk";
    EXPECT_GE(tum::pendingWrites(), 2u);
    disk.open();

    // A reader of one file waits for that file only.
    tum::waitForWrites(file("b"));
    EXPECT_EQ(readAll(file("b")), "1");

    tum::finishWrites();
    EXPECT_EQ(tum::pendingWrites(), 0u);
    EXPECT_EQ(readAll(file("a")), "3");
    EXPECT_EQ(readAll(file("c")), "1");
    const std::vector<wxString> order = disk.order();
    // "a" 1 was being written when the others came; of the two copies that
    // waited behind it only the newest is written, and "b" before "c" as
    // handed over.
    std::vector<wxString> ofA;
    for (const wxString& w : order)
        if (w.StartsWith("a=")) ofA.push_back(w);
    EXPECT_EQ(ofA, (std::vector<wxString>{"a=1", "a=3"})) << "a waiting copy is replaced, not written";
    auto at = [&](const wxString& s) { return std::find(order.begin(), order.end(), s) - order.begin(); };
    EXPECT_LT(at("b=1"), at("c=1"));
    EXPECT_LE(order.size(), 4u);
}

TEST_F(WriteQueue, CompletionsRunOnTheCallersThreadAndAFailureKeepsTheOldFile) {
    writeAll(file("kept"), "old");
    ::chmod(tum::nativePath(file("kept")).c_str(), 0444);  // refused even for root
    std::vector<std::pair<bool, std::thread::id>> told;
    std::atomic<int> wakes{0};
    tum::setWriteWaker([&] { ++wakes; });
    tum::writeFileLater(file("kept"), "new", [&](bool ok) { told.emplace_back(ok, std::this_thread::get_id()); });
    tum::writeFileLater(file("fresh"), "new", [&](bool ok) { told.emplace_back(ok, std::this_thread::get_id()); });
    tum::waitForWrites();
    EXPECT_TRUE(told.empty()) << "nothing is told on the worker's thread";
    EXPECT_GE(wakes.load(), 1);
    tum::deliverFinishedWrites();
    tum::setWriteWaker(nullptr);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_FALSE(told[0].first);
    EXPECT_TRUE(told[1].first);
    for (const auto& t : told) EXPECT_EQ(t.second, std::this_thread::get_id());
    EXPECT_EQ(readAll(file("kept")), "old");
    EXPECT_EQ(readAll(file("fresh")), "new");
    ::chmod(tum::nativePath(file("kept")).c_str(), 0644);
}

TEST_F(WriteQueue, FinishingWaitsForEveryPendingWrite) {
    // What the program does at exit: slow writes handed over last are on
    // the disk when finishWrites returns.
    SlowDisk disk(50);
    for (int i = 0; i < 3; ++i) tum::writeFileLater(file(i == 0 ? "x" : i == 1 ? "y" : "z"), "done");
    EXPECT_FALSE(wxFileExists(file("z")));
    disk.open();
    tum::finishWrites();
    EXPECT_EQ(readAll(file("x")), "done");
    EXPECT_EQ(readAll(file("y")), "done");
    EXPECT_EQ(readAll(file("z")), "done");
}
