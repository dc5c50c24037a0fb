/*
 * Finds another place in a word that holds a given letter, and exchanges two letters through the
 * caller's write callback.
 */
#include "puzzles/LetterSwap.h"

#include "issue/tumDo.h"

namespace letterswap {

int sourceOf(const std::vector<wchar_t>& letters, int at, wchar_t ch, Before before) {
    const int n = int(letters.size());
    if (ch == 0 || at < 0 || at >= n) return -1;
    // Later places win over earlier ones, and `at` itself is not searched.
    for (int i = at + 1; i < n; ++i)
        if (letters[size_t(i)] == ch) return i;
    if (before == Before::Nearest) {
        for (int i = at - 1; i >= 0; --i)
            if (letters[size_t(i)] == ch) return i;
    } else {
        for (int i = 0; i < at; ++i)
            if (letters[size_t(i)] == ch) return i;
    }
    return -1;
}

bool recordSwap(tumDo& history, const std::vector<wchar_t>& letters, int a, int b, const WriteLetter& write) {
    const int n = int(letters.size());
    if (a == b || a < 0 || b < 0 || a >= n || b >= n) return false;
    const wchar_t la = letters[size_t(a)], lb = letters[size_t(b)];
    if (la == 0 || lb == 0) return false;
    if (!write(a, lb)) return false;
    if (!write(b, la)) {
        // Without writing la back, lb would stand in both places; beginMove follows the writes on
        // this path too.
        write(a, la);
        history.beginMove();
        return false;
    }
    history.beginMove();
    return true;
}

}  // namespace letterswap
