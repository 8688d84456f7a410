#pragma once

#include <sys/uio.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/Files.h"

namespace tarnwick::test {

// The real file calls with a log of the ones that change files, and faults that a test can put
// into them: the named call fails with `errnum` once, after `skip` calls of it have succeeded.
class FaultyFiles : public platform::Files {
public:
    struct Fault {
        const char* call = "";
        int errnum = 0;
        int skip = 0;
    };

    void failWith(Fault fault) { m_faults.push_back(std::move(fault)); }
    // Called before each logged call with its name, e.g. to look at the folder at that moment.
    std::function<void(const std::string&)> beforeCall;
    std::vector<std::string> log;
    std::vector<unsigned> createdWithPermissions;

    int createUnnamed(const std::string& folder, unsigned permissions) override {
        createdWithPermissions.push_back(permissions);
        return logged("createUnnamed", [&] { return Files::createUnnamed(folder, permissions); });
    }
    int createNew(const std::string& path, unsigned permissions) override {
        createdWithPermissions.push_back(permissions);
        return logged("createNew", [&] { return Files::createNew(path, permissions); });
    }
    std::ptrdiff_t write(int fd, const iovec* pieces, int count) override {
        return logged("write", [&] { return Files::write(fd, pieces, count); });
    }
    int linkUnnamed(int fd, const std::string& path) override {
        return logged("linkUnnamed", [&] { return Files::linkUnnamed(fd, path); });
    }
    int rename(const std::string& from, const std::string& to) override {
        return logged("rename", [&] { return Files::rename(from, to); });
    }
    int close(int fd) override {
        const int closed = Files::close(fd);  // a failed close frees the descriptor too
        return logged("close", [closed] { return closed; });
    }
    int flushFileSystem(const std::string& folder) override {
        return logged("flushFileSystem", [&] { return Files::flushFileSystem(folder); });
    }

private:
    template <class Call>
    auto logged(const std::string& name, Call call) -> decltype(call()) {
        if (beforeCall) {
            beforeCall(name);
        }
        if (log.empty() || log.back() != name) {  // a run of the same call is logged once
            log.push_back(name);
        }
        for (Fault& fault : m_faults) {
            if (name == fault.call && fault.skip-- == 0) {
                errno = fault.errnum;
                return -1;
            }
        }
        return call();
    }

    std::vector<Fault> m_faults;
};

}  // namespace tarnwick::test
