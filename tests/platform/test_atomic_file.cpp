/*
 * Runs the atomic write, bounded read, copy and open functions on real files in a temporary home.
 * Besides the returned result, the tests look at what is left on disk: contents, permission bits
 * and the number of files, since a forgotten temporary file would show up there. A process-wide
 * file size limit provokes a write that breaks off midway. Named pipes, folders and devices stand
 * for paths that exist but must be neither read nor replaced.
 */
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/ReadOnly.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/dir.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace tum;
using tumtest::readAll;
using tumtest::writeAll;

namespace {

// Gives only the permission bits, or -1 when stat fails, a value no real mode can equal.
int modeOf(const wxString& p) {
    struct stat st;
    return ::stat(nativePath(p).c_str(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

size_t filesIn(const wxString& dir) {
    wxArrayString all;
    // Hidden files are included so that a temporary file with a leading dot is counted too.
    return wxDir::GetAllFiles(dir, &all, "", wxDIR_FILES | wxDIR_HIDDEN);
}

// Makes writes past `limit` bytes fail with EFBIG while it lives (works
// even for root, unlike folder permissions).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // SIGXFSZ would end the process by default; while it is ignored, the write fails with an
        // error that the code under test can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = old_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise it
        // again without special rights.
        r.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_;
    void (*oldHandler_)(int);
};

}  // namespace

TEST(AtomicFile, WritesNewFileWithModeAndReplacesKeepingMode) {
    tumtest::TempHome home;
    wxString p = home.path() + "/a.txt";
    ASSERT_TRUE(writeFileAtomic(p, std::string("first"), 0600));
    EXPECT_EQ(readAll(p), "first");
    EXPECT_EQ(modeOf(p), 0600);
    ::chmod(nativePath(p).c_str(), 0640);
    ASSERT_TRUE(writeFileAtomic(p, std::string("second"), 0600));
    EXPECT_EQ(readAll(p), "second");
    // The 0600 passed in applies to new files only; a replacement takes over the 0640 of the file
    // it replaces.
    EXPECT_EQ(modeOf(p), 0640);
    EXPECT_EQ(filesIn(home.path()), 1u);  // no temporary file left behind
}

TEST(AtomicFile, FailedWriteKeepsOldFileAndLeavesNoTemporary) {
    tumtest::TempHome home;
    wxString p = home.path() + "/keep.txt";
    writeAll(p, "precious");
    // 64 KiB against a limit of 4096 bytes, so the write fails after it has begun and not at
    // opening.
    std::string big(64 * 1024, 'x');
    std::string error;
    {
        // The limit holds for the whole process, so it is confined to the one write under test.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(writeFileAtomic(p, big, 0644, &error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readAll(p), "precious");
    EXPECT_EQ(filesIn(home.path()), 1u);
}

TEST(AtomicFile, ReadOnlyTargetIsNotReplaced) {
    tumtest::TempHome home;
    wxString p = home.path() + "/ro.txt";
    writeAll(p, "old");
    ::chmod(nativePath(p).c_str(), 0444);
    EXPECT_TRUE(isReadOnly(p));
    // Renaming over a file needs write permission on the folder only, so this refusal has to come
    // from looking at the target's own mode.
    EXPECT_FALSE(writeFileAtomic(p, std::string("new")));
    EXPECT_EQ(readAll(p), "old");
    EXPECT_TRUE(clearReadOnly(p));
    EXPECT_FALSE(isReadOnly(p));
    EXPECT_TRUE(writeFileAtomic(p, std::string("new")));
    EXPECT_EQ(readAll(p), "new");
}

// Missing parent folders are not created.
TEST(AtomicFile, MissingFolderFails) {
    tumtest::TempHome home;
    EXPECT_FALSE(writeFileAtomic(home.path() + "/no/such/dir/f", std::string("x")));
}

TEST(AtomicFile, BoundedReadAndCopy) {
    tumtest::TempHome home;
    wxString src = home.path() + "/src", dst = home.path() + "/dst";
    std::string out;
    EXPECT_EQ(readFileBounded(src, out, 100), ReadResult::Missing);
    writeAll(src, std::string(200, 'y'));
    EXPECT_EQ(readFileBounded(src, out, 100), ReadResult::TooLarge);
    // The limit is inclusive: 200 bytes fit into 200.
    EXPECT_EQ(readFileBounded(src, out, 200), ReadResult::Ok);
    EXPECT_EQ(out.size(), 200u);
    // A source over the limit leaves no partial target behind.
    EXPECT_FALSE(copyFileAtomic(src, dst, 0644, 100));
    EXPECT_FALSE(wxFileExists(dst));
    ::chmod(nativePath(src).c_str(), 0444);
    ASSERT_TRUE(copyFileAtomic(src, dst, 0644));
    EXPECT_EQ(readAll(dst), out);
    EXPECT_FALSE(isReadOnly(dst));  // a copy of a read-only file is writable
}

TEST(AtomicFile, OnlyRegularFilesAreReadAndNoneBlocks) {
    tumtest::TempHome home;
    const wxString fifo = home.path() + "/pipe", folder = home.path() + "/folder";
    ASSERT_EQ(::mkfifo(nativePath(fifo).c_str(), 0600), 0);
    ASSERT_TRUE(wxMkdir(folder));
    // A named pipe with no writer would hold a blocking open forever (the
    // test's time-out catches that); a device would be read without end.
    for (const wxString& path : {fifo, folder, wxString("/dev/zero"), wxString("/dev/null")}) {
        // Starts with old text to show that a refused read empties the output.
        std::string out = "old";
        EXPECT_EQ(readFileBounded(path, out, 100), ReadResult::NotRegular) << path;
        EXPECT_TRUE(out.empty()) << path;
        ReadResult why = ReadResult::Ok;
        EXPECT_EQ(openRegularFile(nativePath(path), &why), -1) << path;
        EXPECT_EQ(why, ReadResult::NotRegular) << path;
        EXPECT_FALSE(copyFileAtomic(path, home.path() + "/copy"));
        // Nor is it replaced.
        EXPECT_FALSE(writeFileAtomic(path, std::string("new")));
    }
    struct stat st;
    // The pipe must still be a pipe after the refused write, not a regular file put in its place.
    ASSERT_EQ(::stat(nativePath(fifo).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A regular file opens in blocking mode as usual.
    const wxString plain = home.path() + "/plain";
    writeAll(plain, "abc");
    // Starts as Error so that the Ok below must have been set by the call.
    ReadResult why = ReadResult::Error;
    const int fd = openRegularFile(nativePath(plain), &why);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(why, ReadResult::Ok);
    // The flag that keeps opening a pipe from blocking must not remain on the descriptor handed
    // out, which the caller has to close.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
    EXPECT_EQ(openRegularFile(nativePath(home.path() + "/none"), &why), -1);
    EXPECT_EQ(why, ReadResult::Missing);
}
