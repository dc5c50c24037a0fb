#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/SecretStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tum;

namespace {
int modeOf(const wxString& p) {
    struct stat st;
    return ::stat(nativePath(p).c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
}  // namespace

TEST(SecretStore, SealsAndOpensWithAPrivateKey) {
    tumtest::TempHome home;
    wxString token;
    ASSERT_TRUE(secret::protect(L"пароль:1", token));
    EXPECT_TRUE(token.StartsWith("tumsec1:"));
    EXPECT_EQ(token.Find(L"пароль"), wxNOT_FOUND);
    bool wasProtected = false;
    EXPECT_EQ(secret::unprotect(token, &wasProtected), wxString(L"пароль:1"));
    EXPECT_TRUE(wasProtected);
    EXPECT_EQ(modeOf(home.configDir() + "/secret.key"), 0600);
    EXPECT_EQ(modeOf(home.configDir()), 0700);

    wxString again;
    ASSERT_TRUE(secret::protect(L"пароль:1", again));
    EXPECT_NE(again, token);  // a fresh nonce every time

    secret::resetCache();  // the key is read back from its file
    EXPECT_EQ(secret::unprotect(token), wxString(L"пароль:1"));
}

TEST(SecretStore, ClearTextAndForeignTokensPassThrough) {
    wxString token;
    {
        tumtest::TempHome other;
        ASSERT_TRUE(secret::protect("x", token));
    }
    tumtest::TempHome home;
    bool wasProtected = true;
    EXPECT_EQ(secret::unprotect("plain", &wasProtected), "plain");
    EXPECT_FALSE(wasProtected);
    EXPECT_EQ(secret::unprotect(token, &wasProtected), token);  // another user's key
    EXPECT_FALSE(wasProtected);
    EXPECT_EQ(secret::unprotect("tumsec1:@@@", &wasProtected), "tumsec1:@@@");
    EXPECT_EQ(secret::unprotect("tumsec1:", &wasProtected), "tumsec1:");
}
