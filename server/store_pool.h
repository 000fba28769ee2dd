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
// the length of its store call and gives it back. Board reads have connections of their own, so
// that a read never waits for a connection that a write holds (on SQLite, a writer may wait its
// turn at the file for a while; in WAL mode readers go on meanwhile).
class StorePool {
public:
    // Opens `size` connections to `where` ("sqlite:PATH" or a postgresql:// URI) and prepares the
    // schema through the first. Empty with a message in `error` when the store cannot be used.
    // `limit` bounds each statement on PostgreSQL, and connecting to it.
    // `readers` more connections serve only reads (none: reads share the others).
    static std::unique_ptr<StorePool> open(const std::string& where, int size, std::string& error,
                                           std::chrono::milliseconds limit = std::chrono::seconds(5),
                                           int readers = 0);

    // Idle connections of one kind, and a way to wait for one.
    struct Shelf {
        std::mutex mutex;
        std::condition_variable freed;
        std::vector<std::unique_ptr<Store>> idle;
    };

    // A borrowed connection, returned to its shelf when it goes out of scope.
    class Lease {
    public:
        Lease(Shelf& shelf, std::unique_ptr<Store> store) : shelf_(shelf), store_(std::move(store)) {}
        ~Lease() { give_back(shelf_, std::move(store_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Store* operator->() { return store_.get(); }

    private:
        Shelf& shelf_;
        std::unique_ptr<Store> store_;
    };

    // A connection for any call, writes included.
    Lease borrow() { return take(writers_); }
    // A connection for a read (a board, a run log): one of the readers when there are any.
    Lease borrow_reader() { return take(has_readers_ ? readers_ : writers_); }

    // Whether the last write through any of the connections failed.
    StoreHealth& health() { return health_; }

private:
    static Lease take(Shelf& shelf);
    static void give_back(Shelf& shelf, std::unique_ptr<Store> store);

    Shelf writers_;
    Shelf readers_;
    bool has_readers_ = false;
    StoreHealth health_;
};

// Whether `where` names a store this server knows, and which.
enum class StoreKind { sqlite, postgres, unknown };
StoreKind store_kind(const std::string& where);

}  // namespace glimdrop
