#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarnwick::bench {

// A file written in large blocks; the caller collects bytes and hands them over in big pieces.
// Throws std::runtime_error with the system's message when the file cannot be created, written or
// closed.
class OutputFile {
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(std::string_view bytes);
    void close();

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
};

}  // namespace tarnwick::bench
