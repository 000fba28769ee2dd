#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "store.h"
#include "store_health.h"

namespace glimdrop {

// A fixed set of store connections shared by the server's threads: each request borrows one for
// the length of its store call and gives it back.
class StorePool {
public:
    // Opens `size` connections to `where` ("sqlite:PATH" or a postgresql:// URI) and prepares the
    // schema through the first. Empty with a message in `error` when the store cannot be used.
    // `limit` bounds each statement on PostgreSQL, and connecting to it.
    static std::unique_ptr<StorePool> open(const std::string& where, int size, std::string& error,
                                           std::chrono::milliseconds limit = std::chrono::seconds(5));

    // A borrowed connection, returned to the pool when it goes out of scope.
    class Lease {
    public:
        Lease(StorePool& pool, std::unique_ptr<Store> store) : pool_(pool), store_(std::move(store)) {}
        ~Lease() { pool_.give_back(std::move(store_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Store* operator->() { return store_.get(); }

    private:
        StorePool& pool_;
        std::unique_ptr<Store> store_;
    };

    Lease borrow();

    // Whether the last write through any of the connections failed.
    StoreHealth& health() { return health_; }

private:
    void give_back(std::unique_ptr<Store> store);

    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Store>> idle_;
    StoreHealth health_;
};

// Whether `where` names a store this server knows, and which.
enum class StoreKind { sqlite, postgres, unknown };
StoreKind store_kind(const std::string& where);

}  // namespace glimdrop
