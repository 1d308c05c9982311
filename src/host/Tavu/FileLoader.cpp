/*
 * Loads a whole file from below a settable root. The path is checked as text before anything is
 * opened, then one descriptor is both measured and read, so size and bytes belong to the same
 * file. A failure gives nullopt, an empty file an empty string.
 */
#include "host/Tavu/FileLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Tavu {

bool FileLoader::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    // The path is later passed on as a C string, which would end at an embedded NUL.
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // With <= a trailing slash is still noticed: "a/" leaves an empty last part and is refused.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

namespace {

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// A regular file is read with one read of the size it has (more only if the
// system hands it out in parts); anything else is read until its end.
bool ReadAll(int fd, std::size_t size, std::string& out) {
    const bool sized = size > 0;
    out.resize(sized ? size : 4096);
    std::size_t have = 0;
    for (;;) {
        // Checked before reading, because a read of zero bytes returns 0 and would pass for the
        // end of the file. Unsized input grows from 4096 to 8192 and so on.
        if (have == out.size()) {
            if (sized) break;
            out.resize(out.size() * 2);
        }
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    return true;
}

}  // namespace

std::optional<std::string> FileLoader::LoadFileByRelativePath(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    const std::string path = root_ + "/" + std::string(relativePath);
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    std::string bytes;
    // Size 0 means "read to the end", as some file systems report 0 for regular files that have
    // content.
    const std::size_t size = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    if (!ReadAll(file.fd, size, bytes)) return std::nullopt;
    return bytes;
}

}  // namespace Tavu
