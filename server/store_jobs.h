#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "store_admin.h"

namespace glimdrop {

// The server's own connection for its rare jobs beside the requests' pool: a player who asks to
// be forgotten, and the nightly pruning of old days. One job at a time holds it.
class StoreJobs {
public:
    static std::unique_ptr<StoreJobs> open(const std::string& where, std::string& error) {
        std::unique_ptr<StoreAdmin> admin = StoreAdmin::open(where, error);
        if (!admin) return nullptr;
        return std::make_unique<StoreJobs>(std::move(admin));
    }

    explicit StoreJobs(std::unique_ptr<StoreAdmin> admin) : admin_(std::move(admin)) {}

    template <class Job>
    auto with(Job&& job) {
        std::lock_guard lock(mutex_);
        return job(*admin_);
    }

private:
    std::mutex mutex_;
    std::unique_ptr<StoreAdmin> admin_;
};

}  // namespace glimdrop
