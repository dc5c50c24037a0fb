/*
 * Checks where the program keeps its data and settings, how the data folder is made and its
 * failures worded, and how the site address is read. Most cases change process-wide environment
 * variables or put files in the way inside a temporary home, then ask again, so they rely on the
 * answers following the present environment.
 */
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/SiteHost.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>
#include <sys/stat.h>

using namespace tum;
using tumtest::writeAll;

TEST(Folders, DataAndConfigFollowXdgAndHome) {
    tumtest::TempHome home;
    EXPECT_EQ(dataDir(), home.path() + "/data/tumar");
    EXPECT_EQ(configDir(), home.path() + "/config/tumar");
    unsetenv("XDG_DATA_HOME");
    // A relative value counts as unset, so the settings fall back to .config under the home, just
    // as the data folder does with its variable removed.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(dataDir(), home.path() + "/.local/share/tumar");
    EXPECT_EQ(configDir(), home.path() + "/.config/tumar");
}

TEST(Folders, DataFolderIsCreatedPrivateOnce) {
    tumtest::TempHome home;
    bool created = false;
    ASSERT_TRUE(ensureDataDir(&created));
    EXPECT_TRUE(created);
    struct stat st;
    ASSERT_EQ(::stat(nativePath(dataDir()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The second call succeeds as well; the flag tells whether this very call made the folder, not
    // whether it exists.
    ASSERT_TRUE(ensureDataDir(&created));
    EXPECT_FALSE(created);
}

TEST(Folders, ProgramFolderIsTheExecutables) {
    EXPECT_TRUE(wxFileExists(programDir() + "/test_platform"));
    EXPECT_EQ(resourceDirs().front(), programDir());
}

TEST(SiteHost, HostOfTheBuildSettingOrTheEnvironment) {
    unsetenv("TUMAR_SITE_URL");
    EXPECT_EQ(siteBaseUrl(), TUMAR_SITE_URL_BUILD);
    EXPECT_TRUE(siteBaseUrl().Contains("://" + siteHostForMessages()));
    setenv("TUMAR_SITE_URL", "https://user@site.example:81/path", 1);
    // The base address keeps the user and port and drops the path, while the name shown in
    // messages loses the user and port too.
    EXPECT_EQ(siteBaseUrl(), "https://user@site.example:81");
    EXPECT_EQ(siteHostForMessages(), "site.example");
    setenv("TUMAR_SITE_URL", "site.example", 1);  // no scheme: never plain http
    EXPECT_EQ(siteBaseUrl(), "https://site.example");
    setenv("TUMAR_SITE_URL", "http://127.0.0.1:9", 1);
    EXPECT_EQ(siteBaseUrl(), "http://127.0.0.1:9");
    EXPECT_EQ(siteHostForMessages(), "127.0.0.1");
    unsetenv("TUMAR_SITE_URL");
}

TEST(Folders, WhyADataFolderCannotBeMadeIsSaidInRussian) {
    tumtest::TempHome home;
    writeAll(home.path() + "/data", "a file");
    wxString why;
    // Starts as true so that the failed call has to clear it.
    bool created = true;
    EXPECT_FALSE(ensureDataDir(&created, &why));
    EXPECT_FALSE(created);
    EXPECT_EQ(why, wxString(L"на этом месте уже есть файл"));
    // The data folder's own name taken by a file.
    ::unlink(nativePath(home.path() + "/data").c_str());
    // With the blocking file gone the parent can be made, so the next failure comes from the last
    // folder of the path.
    ASSERT_TRUE(makeDirs(home.path() + "/data", 0700));
    writeAll(home.dataDir(), "a file");
    EXPECT_FALSE(ensureDataDir(&created, &why));
    EXPECT_EQ(why, wxString(L"на этом месте уже есть файл"));
    EXPECT_EQ(folderErrorText(ENOSPC), wxString(L"на диске нет места"));
    EXPECT_EQ(folderErrorText(EACCES), wxString(L"нет прав на запись"));
    EXPECT_EQ(folderErrorText(EROFS), wxString(L"диск доступен только для чтения"));
}
