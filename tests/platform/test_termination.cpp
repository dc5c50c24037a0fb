// A termination signal reaches the GUI through a waker, not a poll.
#include "platform/Termination.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace {

struct Wakes {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
    void wake() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++count;
        }
        changed.notify_all();
    }
    bool waitFor(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::minutes(1), [&] { return count >= n; });
    }
    int seen() {
        std::lock_guard<std::mutex> lock(mutex);
        return count;
    }
};

}  // namespace

TEST(Termination, ASignalWakesTheWakerAndARequestMadeBeforeIsPassedOn) {
    tum::installTerminationHandler();
    Wakes wakes;
    tum::setTerminationWaker([&wakes] { wakes.wake(); });
    EXPECT_EQ(wakes.seen(), 0) << "nothing asked yet";
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(tum::terminationRequested());
    EXPECT_TRUE(wakes.waitFor(1));

    // A waker set after the request hears of it at once.
    tum::setTerminationWaker(nullptr);
    Wakes later;
    tum::setTerminationWaker([&later] { later.wake(); });
    EXPECT_TRUE(later.waitFor(1));

    // Once it is taken away, nothing calls it any more.
    tum::setTerminationWaker(nullptr);
    const int before = later.seen();
    tum::setTerminationRequested(true);
    tum::setTerminationRequested(false);
    Wakes probe;  // a later waker still gets the nudges: the thread runs on
    tum::setTerminationWaker([&probe] { probe.wake(); });
    tum::setTerminationRequested(true);
    EXPECT_TRUE(probe.waitFor(1));
    tum::setTerminationWaker(nullptr);
    tum::setTerminationRequested(false);
    EXPECT_EQ(later.seen(), before);
}
