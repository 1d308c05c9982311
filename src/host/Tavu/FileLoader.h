// The host file loader: the bytes of a file by a path relative to the data
// root. Paths that would leave the root are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tavu {

class FileLoader {
public:
    // The whole file, or nothing when it is missing, unreadable or outside the root.
    [[nodiscard]] static std::optional<std::string> LoadFileByRelativePath(std::string_view relativePath);

    // A relative path that stays inside the root: no absolute path, no "..",
    // no empty or backslash-separated parts.
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view relativePath);

    static void SetRoot(std::string root) { root_ = std::move(root); }
    [[nodiscard]] static const std::string& Root() { return root_; }

private:
    static inline std::string root_ = ".";
};

}  // namespace Tavu
