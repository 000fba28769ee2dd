#include "write_limiter.h"

#include <algorithm>

#include "client_key.h"
#include "store_pool.h"

namespace glimdrop {

bool WriteLimiter::allow(const std::string& address, Clock::time_point now) {
    if (per_minute_ <= 0) return true;
    const std::string key = client_key(address);
    if (shared_) {
        std::optional<bool> allowed;
        {
            auto store = shared_->borrow();
            allowed = store->take_write_token(key, per_minute_);
        }
        // A store that cannot count lets the write through: it fails or succeeds on its own.
        if (allowed) return *allowed;
        return true;
    }
    return allow_in_memory(key, now);
}

bool WriteLimiter::allow_in_memory(const std::string& address, Clock::time_point now) {
    const double capacity = static_cast<double>(per_minute_);
    const double per_second = capacity / 60.0;
    std::lock_guard lock(mutex_);
    // Now and then forget the addresses whose buckets have filled up again.
    if (now - last_sweep_ > std::chrono::minutes(1)) {
        std::erase_if(buckets_, [&](const auto& item) { return now - item.second.updated > std::chrono::minutes(1); });
        last_sweep_ = now;
    }
    auto [it, fresh] = buckets_.try_emplace(address, Bucket{capacity, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - b.updated).count();
        b.tokens = std::min(capacity, b.tokens + std::max(0.0, elapsed) * per_second);
        b.updated = now;
    }
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

}  // namespace glimdrop
