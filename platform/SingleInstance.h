// One running copy per user.
#pragma once

#include <memory>

class wxSingleInstanceChecker;

namespace tum {

// A checker named "tumar-<uid>" with its lock in $XDG_RUNTIME_DIR, or in the
// data folder when that is not set.
std::unique_ptr<wxSingleInstanceChecker> makeInstanceChecker();

}  // namespace tum
