#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

using tum::InstanceLock;

namespace {

std::string pidText() { return std::to_string(::getpid()) + std::string(1, '\0'); }

}  // namespace

TEST(InstanceLock, OneHolderAtATimeAndTheFileGoesWithIt) {
    tumtest::TempHome home;
    const wxString path = home.path() + "/lock";
    {
        InstanceLock first(path);
        ASSERT_TRUE(first.held());
        EXPECT_FALSE(first.anotherRunning());
        // What an older version reads: the holder's id and a NUL, private.
        EXPECT_EQ(tumtest::readAll(path), pidText());
        struct stat st = {};
        ASSERT_EQ(::stat(tum::nativePath(path).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        {
            InstanceLock second(path);
            EXPECT_TRUE(second.anotherRunning());
            EXPECT_FALSE(second.held());
        }
        // The refused one took nothing away: the first still holds it.
        InstanceLock third(path);
        EXPECT_TRUE(third.anotherRunning());
        EXPECT_TRUE(wxFileExists(path));
    }
    EXPECT_FALSE(wxFileExists(path));
    InstanceLock after(path);
    EXPECT_TRUE(after.held());
}

TEST(InstanceLock, AFileLeftBehindStandsForNothing) {
    // A copy that crashed leaves its file (with an id that may belong to
    // another process by now, such as this one's parent): only a held lock
    // counts.
    tumtest::TempHome home;
    const wxString path = home.path() + "/lock";
    for (const std::string& left : {std::to_string(::getppid()) + std::string(1, '\0'), std::string("garbage"),
                                    std::string()}) {
        tumtest::writeAll(path, left);
        InstanceLock lock(path);
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(lock.anotherRunning());
        EXPECT_EQ(tumtest::readAll(path), pidText());
    }
}

TEST(InstanceLock, AFolderThatTakesNoFileLeavesTheCopyRunningUnlocked) {
    tumtest::TempHome home;
    InstanceLock lock(home.path() + "/missing/lock");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.anotherRunning());
}
