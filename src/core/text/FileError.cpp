#include "core/text/FileError.h"

#include <cstring>

namespace tarnwick {

FileError fileError(RemovalStep step, std::string_view action, std::string_view path,
                    std::string_view reason) {
    std::string text(action);
    text += ' ';
    text += path;
    text += ": ";
    text += reason;
    return FileError(step, text, std::string(reason));
}

FileError fileError(RemovalStep step, std::string_view action, std::string_view path, int errnum) {
    return fileError(step, action, path, std::string_view(std::strerror(errnum)));
}

}  // namespace tarnwick
