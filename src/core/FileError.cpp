/*
 * Turns an errno value into a FileError whose text joins the action, the path and the system's
 * message for that value.
 */
#include "core/FileError.h"

#include <cstring>

namespace tarnwick {

FileError fileError(FileStep step, std::string_view action, std::string_view path, int errnum) {
    std::string text(action);
    text += ' ';
    text += path;
    text += ": ";
    text += std::strerror(errnum);
    return FileError(step, text);
}

}  // namespace tarnwick
