/*
 * Runs save-file writes on one background thread, holding at most one job at a time. Write hands a
 * job to Run and returns before it is written; Wait blocks until nothing is pending and returns
 * the latest write's result. All shared state is guarded by mutex_, and changed_ signals every
 * change.
 */
#include "game/data/save_thread.h"

#include "game/data/save_data.h"

namespace Data {

SaveThread::SaveThread() : thread_([this] { Run(); }) {}

SaveThread::~SaveThread() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !job_ && !writing_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SaveThread::Write(std::filesystem::path file, std::vector<uint8_t> bytes) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !job_ && !writing_; });
        job_.emplace(std::move(file), std::move(bytes));
    }
    changed_.notify_all();
}

engine::Result<> SaveThread::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_ && !writing_; });
    return written_;
}

void SaveThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || stopping_; });
        if (!job_) {
            return;
        }
        auto [file, bytes] = std::move(*job_);
        job_.reset();
        // Set before unlocking: job_ is already empty, so only this flag keeps waiters blocked
        // during the write.
        writing_ = true;
        lock.unlock();
        engine::Result<> written = SaveData::WriteBytes(file, bytes);
        lock.lock();
        written_ = std::move(written);
        writing_ = false;
        changed_.notify_all();
    }
}

} // namespace Data
