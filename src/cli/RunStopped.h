#pragma once

namespace tarnwick::cli {

// Thrown when a stop is requested while standard input is being read, to leave the run at once.
// It is no std::exception, so nothing on the way reports it as a failure.
struct RunStopped {};

}  // namespace tarnwick::cli
