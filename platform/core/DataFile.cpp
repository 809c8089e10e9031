/*
 * Reads a whole file within a size limit, parses JSON within a nesting limit, and writes JSON
 * values in a shortened form for messages. Failures come back as false with a message, and the
 * output is assigned only on success. Reading and parsing leave the file's name out of their
 * messages; ReadJson runs both and puts the caller's label in front.
 */
#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace compline::DataFile {
namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(const int fd) : fd_(fd) {}
    // A copy would close the same descriptor number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // A failed open leaves -1 here, which there is nothing to close for.
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads errno, so call it straight after the system call that failed.
std::string SystemFault(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// The deepest nesting of arrays and objects in JSON text, counted without parsing it; stops
// counting once past `limit`.
int NestingDepth(const std::string_view text, const int limit) {
    // Brackets inside strings do not count: [{"a":"]"}] gives 2. Stray closing brackets can take
    // the depth below 0, but the parser rejects such text at the first of them.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // A backslash covers just one character, so \" stays inside the string while \\" ends
            // it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest reads well.
std::string WithoutCode(const std::string& message) {
    const std::size_t end = message.starts_with("[json.exception.") ? message.find("] ") : std::string::npos;
    return end == std::string::npos ? message : message.substr(end + 2);
}

std::string Written(const nlohmann::json& value) {
    // The replace handler puts a substitute character in place of invalid UTF-8, where the default
    // handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Stops soon after `out` passes the budget instead of exactly at it. That overshoot is how
// Describe knows that something was left out.
void DescribeInto(const nlohmann::json& value, const std::size_t budget, std::string& out) {
    if (out.size() > budget) return;
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        out += array ? '[' : '{';
        bool first = true;
        for (auto item = value.begin(); item != value.end() && out.size() <= budget; ++item) {
            if (!first) out += ',';
            first = false;
            if (!array) out += Written(nlohmann::json(item.key())) + ':';
            DescribeInto(item.value(), budget, out);
        }
        if (out.size() <= budget) out += array ? ']' : '}';
        return;
    }
    if (value.is_string() && value.get_ref<const std::string&>().size() > budget) {
        // Cutting before writing avoids escaping a huge string in full. The two quotes still push
        // the result past the budget, and a character split by the cut is handled by the
        // replacement in Written.
        out += Written(nlohmann::json(value.get_ref<const std::string&>().substr(0, budget)));
        return;
    }
    out += Written(value);
}

}  // namespace

bool ReadText(const std::filesystem::path& file, std::string& out, std::string& error) {
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe; the file
    // type check below then turns it away.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        error = errno == ENOENT ? "no such file" : SystemFault("cannot be opened");
        return false;
    }
    struct stat status {};
    // Asks the open descriptor and not the path, so the checks apply to the very file that is
    // read.
    if (::fstat(fd.get(), &status) != 0) {
        error = SystemFault("cannot be read");
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = "is a directory, not a file";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "is not a regular file";
        return false;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestFile) {
        error = "is larger than " + std::to_string(kLargestFile >> 20) + " MB";
        return false;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = SystemFault("cannot be read");
            return false;
        }
        if (got == 0) break;
        // The file may have grown since its size was taken, so the limit is checked again on the
        // bytes that arrive.
        if (text.size() + static_cast<std::size_t>(got) > kLargestFile) {
            error = "is larger than " + std::to_string(kLargestFile >> 20) + " MB";
            return false;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    out = std::move(text);
    return true;
}

bool ParseJson(const std::string_view text, nlohmann::json& out, std::string& error) {
    // Counting first turns away deep text before any value is built from it.
    if (NestingDepth(text, kDeepestNesting) > kDeepestNesting) {
        error = "lists and objects are nested deeper than " + std::to_string(kDeepestNesting) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& fault) {
        error = "malformed JSON: " + WithoutCode(fault.what());
        return false;
    }
    return true;
}

bool ReadJson(const std::filesystem::path& file, const std::string_view label, nlohmann::json& out,
              std::string& error) {
    std::string text;
    std::string problem;
    if (!ReadText(file, text, problem) || !ParseJson(text, out, problem)) {
        error = std::string(label) + ": " + problem;
        return false;
    }
    return true;
}

std::string Describe(const nlohmann::json& value, const std::size_t longest) {
    std::string text;
    DescribeInto(value, longest, text);
    // With a longest of 10, [1,2,3,4,5,6] is written as far as "[1,2,3,4,5,", which is 11 bytes,
    // and comes back as "[1,2,3,...". A longest of 3 or less leaves just the dots.
    if (text.size() > longest) text = text.substr(0, longest > 3 ? longest - 3 : 0) + "...";
    return text;
}

}  // namespace compline::DataFile
