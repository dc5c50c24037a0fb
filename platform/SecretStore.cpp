/*
 * Seals texts with the user's secret key into printable tokens and opens them again. Both
 * directions get the key from key(), which on first need starts libsodium, makes the folder and,
 * where nothing stands at the path, the key file, then caches the bytes in g_key. A token is the
 * prefix and the base64 form of the nonce followed by the authenticated ciphertext. When the key
 * cannot be had, the reason stays in g_problem for keyProblem(). resetCache() clears both, so the
 * next use reads the file again.
 */
#include "SecretStore.h"

#include "AtomicFile.h"
#include "Folders.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tum::secret {

const char kPrefix[] = "tumsec1:";

namespace {

// The bytes count as a key only while `loaded` is true, which key() sets after a complete read.
struct Key {
    bool loaded = false;
    unsigned char bytes[crypto_secretbox_KEYBYTES];
};
Key g_key;
wxString g_problem;

// Reads the key file, which must be a regular file of exactly the key's
// size; otherwise `problem` says what it is.
bool readKey(const std::string& path, unsigned char* out, wxString& problem) {
    ReadResult why = ReadResult::Error;
    const int fd = openRegularFile(path, &why);
    if (fd < 0) {
        // Copied now, because readlink() and stat() below can overwrite errno.
        const int error = errno;
        struct stat st;
        char target[4096];
        // readlink() adds no terminating zero, so its count gives the length; it returns -1 for
        // anything but a link, which leaves `link` empty.
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        const wxString link = n > 0 ? wxString::FromUTF8(target, size_t(n)) : wxString();
        // key() gets here only after finding an entry at the path or making one, so a missing file
        // points to a link with no target.
        if (why == ReadResult::Missing)
            problem = L"это ссылка на файл, которого нет: " + link;
        else if (why == ReadResult::NotRegular && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            problem = L"это папка, а не файл";
        else if (why == ReadResult::NotRegular && !link.empty())
            problem = L"это ссылка на " + link + L", а не обычный файл";
        else if (why == ReadResult::NotRegular)
            problem = L"это не обычный файл";
        else if (error == EACCES || error == EPERM)
            problem = L"нет прав на его чтение";
        else
            problem = L"его не удалось открыть: " + wxString::FromUTF8(std::strerror(error));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        problem = L"его не удалось прочитать";
        ::close(fd);
        return false;
    }
    if (st.st_size != off_t(crypto_secretbox_KEYBYTES)) {
        problem = wxString::Format(L"его размер %lld байт, а должен быть %d", static_cast<long long>(st.st_size),
                                   int(crypto_secretbox_KEYBYTES));
        ::close(fd);
        return false;
    }
    size_t got = 0;
    // One read() may bring fewer bytes than asked for; the loop goes on until the key is full, the
    // file ends or an error comes.
    while (got < crypto_secretbox_KEYBYTES) {
        ssize_t r = ::read(fd, out + got, crypto_secretbox_KEYBYTES - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    ::close(fd);
    if (got != crypto_secretbox_KEYBYTES) problem = L"его не удалось прочитать";
    return got == crypto_secretbox_KEYBYTES;
}

// Makes a new key file where none exists; false with `problem` set when it
// cannot. Another process making it first is no failure.
bool makeKey(const std::string& path, wxString& problem) {
    unsigned char fresh[crypto_secretbox_KEYBYTES];
    randombytes_buf(fresh, sizeof fresh);
    // O_EXCL joins the existence test and the creation in one step, so two processes cannot both
    // make a key. The one that loses gets EEXIST, which counts as success, and key() then reads
    // the winner's file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool ok = fd >= 0 || errno == EEXIST;
    if (fd >= 0) {
        ok = ::write(fd, fresh, sizeof fresh) == ssize_t(sizeof fresh) && ::fsync(fd) == 0;
        const int error = errno;
        ::close(fd);
        // A partly written file left here would fail readKey()'s size check at every later start.
        if (!ok) ::unlink(path.c_str());
        // close() and unlink() may have changed errno, which the message below reads.
        errno = error;
    }
    if (!ok) problem = L"его нет, а новый создать не удалось: " + folderErrorText(errno);
    sodium_memzero(fresh, sizeof fresh);
    return ok;
}

// The user's key, made on first need.
const unsigned char* key() {
    // A failure leaves `loaded` false, so the next call tries everything again. The returned
    // pointer leads into g_key and holds good only until resetCache().
    if (g_key.loaded) return g_key.bytes;
    g_problem.clear();
    // sodium_init() returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        g_problem = L"не удалось запустить библиотеку шифрования";
        return nullptr;
    }
    const wxString dir = configDir();
    if (!makeDirs(dir, 0700)) {
        g_problem = L"папку " + dir + L" не удалось создать: " + folderErrorText(errno);
        return nullptr;
    }
    const std::string path = nativePath(keyFile());
    struct stat st;
    // lstat() also sees a link whose target is gone. Such a link is left in place and readKey()
    // names it as the problem, instead of a new key being made.
    if (::lstat(path.c_str(), &st) != 0 && !makeKey(path, g_problem)) return nullptr;
    if (!readKey(path, g_key.bytes, g_problem)) {
        sodium_memzero(g_key.bytes, sizeof g_key.bytes);
        return nullptr;
    }
    g_key.loaded = true;
    return g_key.bytes;
}

}  // namespace

wxString keyFile() { return configDir() + "/secret.key"; }

wxString keyProblem() { return g_problem; }

void resetCache() {
    sodium_memzero(g_key.bytes, sizeof g_key.bytes);
    g_key.loaded = false;
    g_problem.clear();
}

bool protect(const wxString& clear, wxString& token) {
    const unsigned char* k = key();
    if (!k) return false;
    wxScopedCharBuffer utf8 = clear.utf8_str();
    const size_t mlen = utf8.length();
    // One buffer holds nonce, tag and ciphertext in that order: a text of 5 bytes takes 24 + 16 +
    // 5 = 45.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + mlen);
    unsigned char* nonce = sealed.data();
    // Each call needs a fresh nonce, since reusing one under the same key would break the
    // encryption. It travels in the token because opening needs it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(utf8.data()), mlen, nonce, k);
    std::string b64(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(&b64[0], b64.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the terminating zero, which must not end up in the token: 45 bytes
    // give 61, cut here to 60 characters.
    b64.resize(std::char_traits<char>::length(b64.c_str()));
    token = wxString(kPrefix) + wxString::FromAscii(b64.c_str());
    return true;
}

// Text without the prefix comes back unchanged as Clear. An empty result is ambiguous on its own,
// as an empty text may have been sealed, so `how` tells that case from a failure.
wxString unprotect(const wxString& stored, Stored* how) {
    if (how) *how = Stored::Clear;
    if (!stored.StartsWith(kPrefix)) return stored;
    // Set ahead of the work, so that each early return below reports Unopened.
    if (how) *how = Stored::Unopened;
    const unsigned char* k = key();
    if (!k) return wxString();
    std::string b64 = std::string(stored.Mid(sizeof kPrefix - 1).ToAscii());
    if (b64.empty()) return wxString();
    // Base64 never decodes to more bytes than it has characters, so this size is enough.
    std::vector<unsigned char> sealed(b64.size());
    size_t len = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), b64.data(), b64.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return wxString();
    // The length check above keeps this unsigned subtraction from wrapping around.
    const size_t mlen = len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    // The extra byte keeps the buffer from being empty when the sealed text was.
    std::vector<unsigned char> clear(mlen + 1);
    // The tag is checked before anything is decrypted, so a different key or a changed byte ends
    // here.
    if (crypto_secretbox_open_easy(clear.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   len - crypto_secretbox_NONCEBYTES, sealed.data(), k) != 0)
        return wxString();
    wxString out = wxString::FromUTF8(reinterpret_cast<const char*>(clear.data()), mlen);
    sodium_memzero(clear.data(), clear.size());
    if (how) *how = Stored::Opened;
    return out;
}

}  // namespace tum::secret
