#include "host/Tavu/FileLoader.h"

#include <fstream>
#include <sstream>

namespace Tavu {

bool FileLoader::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> FileLoader::LoadFileByRelativePath(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    std::ifstream in(root_ + "/" + std::string(relativePath), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

}  // namespace Tavu
