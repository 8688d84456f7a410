#pragma once

namespace tarnwick::cli {

// Thrown on a stop request to leave a run at once. It is no std::exception, so the engine, which
// reports those as one file's failure and goes on, lets it pass; the file in progress is then
// discarded as its result sink is destroyed without a commit.
struct RunStopped {};

}  // namespace tarnwick::cli
