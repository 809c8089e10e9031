/*
 * Writes new content to a ".tmp" file beside the target, syncs and closes it, then renames it over
 * the target and syncs the directory. A failure before the rename leaves the target as it was and
 * returns the system's reason as text. The descriptors are closed by their owner object on
 * whichever path the function leaves.
 */
#include "platform/core/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace compline {
namespace {

// Owns a POSIX file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(const int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    bool Close() {
        if (descriptor_ < 0) return true;
        const bool closed = ::close(descriptor_) == 0;
        // Cleared even when close fails, so the destructor does not close the same number again
        // after the system may have given it to another file.
        descriptor_ = -1;
        return closed;
    }

private:
    int descriptor_;
};

bool WriteAll(const int descriptor, const std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take part of the bytes: if 4 of 10 go through, the next round offers the
        // other 6.
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) return false;
        written += static_cast<std::size_t>(result);
    }
    return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return error.message();
    const std::filesystem::path temporary = file.string() + ".tmp";
    FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!out.valid()) return std::strerror(errno);
    if (!WriteAll(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.Close() ||
        ::rename(temporary.c_str(), file.c_str()) != 0) {
        // Read before unlink, which can change errno.
        const std::string reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return reason;
    }
    // The rename itself lives in the directory.
    const FileDescriptor directory(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) ::fsync(directory.get());
    return {};
}

}  // namespace compline
