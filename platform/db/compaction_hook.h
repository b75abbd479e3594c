#pragma once
// A test's hand on Close's compacted copy: called with the copy's path once the copy is
// written and before it is checked against the report, so that a test can make the copy
// differ from the report it was made from (as a copy another program wrote under the same
// name would) and see that it never takes the report's place.

#include <QString>
#include <functional>

using CompactedCopyHook = std::function<void(const QString& copyPath)>;

// Installs the hook (empty: none) and returns the one it replaces.
CompactedCopyHook SetCompactedCopyHook(CompactedCopyHook hook);
