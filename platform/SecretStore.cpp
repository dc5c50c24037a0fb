/*
 * Seals text with libsodium's secretbox under one random key, kept in a file and cached in g_key.
 * protect() and unprotect() both get it from key(), which reads the file or makes it, and gives
 * null when neither works. A token carries its own nonce, so the key is all that opening it needs.
 * g_key is shared without a lock, so calls must not overlap.
 */
#include "SecretStore.h"

#include "AtomicFile.h"
#include "Folders.h"

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tum::secret {

const char kPrefix[] = "tumsec1:";

namespace {

struct Key {
    bool loaded = false;
    unsigned char bytes[crypto_secretbox_KEYBYTES];
};
Key g_key;

// Loops because one read may bring fewer bytes than asked. A failure can leave part of a key in
// `out`, so g_key.bytes counts only once `loaded` is set.
bool readKey(const std::string& path, unsigned char* out) {
    int fd = openRegularFile(path);
    if (fd < 0) return false;
    size_t got = 0;
    while (got < crypto_secretbox_KEYBYTES) {
        ssize_t r = ::read(fd, out + got, crypto_secretbox_KEYBYTES - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    ::close(fd);
    return got == crypto_secretbox_KEYBYTES;
}

// The user's key, made on first need.
const unsigned char* key() {
    if (g_key.loaded) return g_key.bytes;
    if (sodium_init() < 0) return nullptr;
    wxString dir = configDir();
    if (!makeDirs(dir, 0700)) return nullptr;
    const std::string path = nativePath(dir + "/secret.key");
    if (readKey(path, g_key.bytes)) {
        g_key.loaded = true;
        return g_key.bytes;
    }
    unsigned char fresh[crypto_secretbox_KEYBYTES];
    randombytes_buf(fresh, sizeof fresh);
    // O_EXCL never overwrites an existing file. A key file that is too short therefore stays as it
    // is: this open fails, the read below fails again and the result is null.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // A short write counts as a failure; the partial file is removed, since it would block
        // making a key on every later call.
        bool ok = ::write(fd, fresh, sizeof fresh) == ssize_t(sizeof fresh) && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok) {
            ::unlink(path.c_str());
            sodium_memzero(fresh, sizeof fresh);
            return nullptr;
        }
    }
    sodium_memzero(fresh, sizeof fresh);
    // Another process may have made the key first: whatever is there wins.
    if (!readKey(path, g_key.bytes)) return nullptr;
    g_key.loaded = true;
    return g_key.bytes;
}

}  // namespace

void resetCache() {
    sodium_memzero(g_key.bytes, sizeof g_key.bytes);
    g_key.loaded = false;
}

bool protect(const wxString& clear, wxString& token) {
    const unsigned char* k = key();
    if (!k) return false;
    wxScopedCharBuffer utf8 = clear.utf8_str();
    const size_t mlen = utf8.length();
    // Layout: nonce (24 bytes), MAC (16), then the encrypted text, so 5 bytes of text make 45. The
    // nonce must be new for each call, as secretbox loses its secrecy when one repeats under the
    // same key.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + mlen);
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(utf8.data()), mlen, nonce, k);
    std::string b64(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(&b64[0], b64.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    // The encoded length includes the final NUL, which is cut here: 45 bytes need a buffer of 61
    // and leave 60 characters.
    b64.resize(std::char_traits<char>::length(b64.c_str()));
    token = wxString(kPrefix) + wxString::FromAscii(b64.c_str());
    return true;
}

wxString unprotect(const wxString& stored, Stored* how) {
    if (how) *how = Stored::Clear;
    if (!stored.StartsWith(kPrefix)) return stored;
    // Set before any work, so each early return below reports Unopened; `how` is also what tells a
    // sealed empty text from a failure.
    if (how) *how = Stored::Unopened;
    const unsigned char* k = key();
    if (!k) return wxString();
    std::string b64 = std::string(stored.Mid(sizeof kPrefix - 1).ToAscii());
    if (b64.empty()) return wxString();
    // Decoded base64 is never longer than its text, so this size is enough.
    std::vector<unsigned char> sealed(b64.size());
    size_t len = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), b64.data(), b64.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return wxString();
    const size_t mlen = len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    // The extra byte keeps the buffer from being empty when the sealed text was.
    std::vector<unsigned char> clear(mlen + 1);
    if (crypto_secretbox_open_easy(clear.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   len - crypto_secretbox_NONCEBYTES, sealed.data(), k) != 0)
        return wxString();
    wxString out = wxString::FromUTF8(reinterpret_cast<const char*>(clear.data()), mlen);
    sodium_memzero(clear.data(), clear.size());
    if (how) *how = Stored::Opened;
    return out;
}

}  // namespace tum::secret
