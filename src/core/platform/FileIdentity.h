#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tarnwick::platform {

// What makes a file or folder the same one under two paths.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const noexcept {
        return std::hash<std::uint64_t>()(identity.inode * 31 + identity.device);
    }
};

}  // namespace tarnwick::platform
