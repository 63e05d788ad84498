#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/result.h"

namespace Data {

/// Writes the save file's bytes on a thread of its own, so that a frame hands its save over and goes on while the
/// disk works. One write at a time, in the order handed over: a write waits for the one before it.
class SaveThread {
public:
    SaveThread();
    /// Finishes the write under way first.
    ~SaveThread();
    SaveThread(const SaveThread&) = delete;
    SaveThread& operator=(const SaveThread&) = delete;

    /// Hands the bytes of `file` over (after the write before them has ended) and returns.
    void Write(std::filesystem::path file, std::vector<uint8_t> bytes);
    /// Returns once everything handed over is in the file, with how the last write went.
    engine::Result<> Wait();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::pair<std::filesystem::path, std::vector<uint8_t>>> job_;
    bool writing_ = false;
    bool stopping_ = false;
    engine::Result<> written_;
    std::thread thread_;
};

} // namespace Data
