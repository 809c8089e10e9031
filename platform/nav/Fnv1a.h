#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace compline {

// The 64-bit FNV-1a hash: small, fast and the same on every run, which is all a cache key needs.
class Fnv1a {
public:
    void Add(const void* data, const std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= kPrime;
        }
    }
    template <typename T>
    void AddValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof(T));
    }
    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    std::uint64_t hash_ = kOffsetBasis;
};

}  // namespace compline
