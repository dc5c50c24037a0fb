/*
 * Checks how a password is sealed into a token and opened again with a key kept in a file of the
 * settings folder. The first protect() in a fresh home makes that key, and later calls may use a
 * cached copy, so a test that touches the file has to call resetCache() before it looks again.
 * Each opening also reports whether the text was clear, opened or unopened.
 */
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/SecretStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace tum;

namespace {
int modeOf(const wxString& p) {
    struct stat st;
    // -1 for a missing file equals no real mode, so the comparison fails plainly.
    return ::stat(nativePath(p).c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
}  // namespace

TEST(SecretStore, SealsAndOpensWithAPrivateKey) {
    tumtest::TempHome home;
    wxString token;
    ASSERT_TRUE(secret::protect(L"пароль:1", token));
    EXPECT_TRUE(token.StartsWith("tumsec1:"));
    EXPECT_EQ(token.Find(L"пароль"), wxNOT_FOUND);
    // Set to a result other than the expected one, so the call has to write it.
    secret::Stored how = secret::Stored::Clear;
    EXPECT_EQ(secret::unprotect(token, &how), wxString(L"пароль:1"));
    EXPECT_EQ(how, secret::Stored::Opened);
    EXPECT_EQ(modeOf(home.configDir() + "/secret.key"), 0600);
    EXPECT_EQ(modeOf(home.configDir()), 0700);

    wxString again;
    ASSERT_TRUE(secret::protect(L"пароль:1", again));
    EXPECT_NE(again, token);  // a fresh nonce every time

    secret::resetCache();  // the key is read back from its file
    EXPECT_EQ(secret::unprotect(token), wxString(L"пароль:1"));
}

TEST(SecretStore, ClearTextPassesAndATokenThatDoesNotOpenIsEmpty) {
    wxString token;
    {
        tumtest::TempHome other;
        // Sealed with the first home's key, so in the next home the token is well formed but has
        // no key to open it.
        ASSERT_TRUE(secret::protect("x", token));
    }
    tumtest::TempHome home;
    secret::Stored how = secret::Stored::Opened;
    EXPECT_EQ(secret::unprotect("plain", &how), "plain");
    EXPECT_EQ(how, secret::Stored::Clear);
    // Never the token itself: it would be sent to the site as the password.
    for (const wxString& stored : {token, wxString("tumsec1:@@@"), wxString("tumsec1:")}) {
        how = secret::Stored::Clear;
        EXPECT_EQ(secret::unprotect(stored, &how), wxString()) << stored;
        EXPECT_EQ(how, secret::Stored::Unopened) << stored;
    }
}

TEST(SecretStore, ALostOrDamagedKeyLeavesTheTokenUnopened) {
    tumtest::TempHome home;
    wxString token;
    ASSERT_TRUE(secret::protect(L"пароль", token));
    const wxString keyFile = home.configDir() + "/secret.key";
    for (const char* damage : {"lost", "short", "fifo"}) {
        // A key still in memory would open the token and hide the damage to the file.
        secret::resetCache();
        ::unlink(nativePath(keyFile).c_str());
        if (std::string(damage) == "short") {
            ASSERT_TRUE(writeFileAtomic(keyFile, std::string("abc"), 0600));
        } else if (std::string(damage) == "fifo") {
            // Opening a FIFO for reading normally waits for a writer, so this case also shows that
            // unprotect returns instead of hanging.
            ASSERT_EQ(::mkfifo(nativePath(keyFile).c_str(), 0600), 0);
        }
        secret::Stored how = secret::Stored::Clear;
        EXPECT_EQ(secret::unprotect(token, &how), wxString()) << damage;
        EXPECT_EQ(how, secret::Stored::Unopened) << damage;
    }
    ::unlink(nativePath(keyFile).c_str());
    secret::resetCache();
}
