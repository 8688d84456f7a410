/*
 * Wraps one stdio file opened for binary writing with buffering off. Each failed open, write or
 * close throws std::runtime_error naming the action, the path and strerror(errno). Only close()
 * reports a failed close; the destructor closes quietly.
 */
#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tarnwick::bench {
namespace {

[[noreturn]] void fail(std::string_view action, const std::string& path) {
    throw std::runtime_error(std::string(action) + " " + path + ": " + std::strerror(errno));
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : m_path(path) {
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr) {
        fail("cannot create", m_path);
    }
    // The caller's pieces are already large; stdio's own buffer would only add a copy.
    std::setvbuf(m_file, nullptr, _IONBF, 0);
}

OutputFile::~OutputFile() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void OutputFile::write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        fail("cannot write", m_path);
    }
}

// m_file is cleared first so the destructor cannot close the file a second time when fclose fails
// and this throws.
void OutputFile::close() {
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) {
        fail("cannot close", m_path);
    }
}

}  // namespace tarnwick::bench
