/*
 * Opens a fixed number of store connections and lends them out from two shelves. open() picks the
 * backend by the address's prefix, prepares each connection and fills the writers' shelf before
 * the readers'. take() blocks until its shelf has an idle connection and wraps it in a Lease,
 * whose destructor passes it to give_back(), which wakes one waiting thread.
 */
#include "store_pool.h"

#include "postgres_store.h"
#include "sqlite_store.h"

namespace glimdrop {

StoreKind store_kind(const std::string& where) {
    // The size check refuses a bare "sqlite:", which has no path; 7 is the prefix's length, which
    // open() cuts off.
    if (where.rfind("sqlite:", 0) == 0 && where.size() > 7) return StoreKind::sqlite;
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) return StoreKind::postgres;
    return StoreKind::unknown;
}

std::unique_ptr<StorePool> StorePool::open(const std::string& where, int size, std::string& error,
                                           std::chrono::milliseconds limit, int readers) {
    auto pool = std::make_unique<StorePool>();
    const StoreKind kind = store_kind(where);
    auto sqlite_writes = std::make_shared<SqliteGroupCommit>();
    pool->has_readers_ = readers > 0;
    // With size 4 and readers 2, connections 0 to 3 are writers, 4 and 5 readers.
    for (int i = 0; i < size + readers; ++i) {
        std::unique_ptr<Store> store;
        if (kind == StoreKind::sqlite) {
            auto s = std::make_unique<SqliteStore>(where.substr(7), sqlite_writes);
            if (!s->is_open()) {
                error = "cannot open the SQLite store: " + s->open_error();
                return nullptr;
            }
            store = std::move(s);
        } else if (kind == StoreKind::postgres) {
            auto s = std::make_unique<PostgresStore>(where, limit);
            if (!s->is_open()) {
                error = "cannot connect to PostgreSQL: " + s->open_error();
                return nullptr;
            }
            store = std::move(s);
        } else {
            error = "--store takes sqlite:PATH or postgresql://...";
            return nullptr;
        }
        // Every connection checks the schema and prepares its statements; the first one creates
        // or upgrades the schema, the others find it current.
        std::string why;
        if (!store->prepare_schema(why)) {
            error = "cannot prepare the store's schema: " + why;
            return nullptr;
        }
        (i < size ? pool->writers_ : pool->readers_).idle.push_back(std::move(store));
    }
    return pool;
}

StorePool::Lease StorePool::take(Shelf& shelf) {
    std::unique_lock lock(shelf.mutex);
    // No timeout here: a thread must not borrow again while it holds its shelf's last connection,
    // or it waits forever.
    shelf.freed.wait(lock, [&shelf] { return !shelf.idle.empty(); });
    std::unique_ptr<Store> store = std::move(shelf.idle.back());
    shelf.idle.pop_back();
    return Lease(shelf, std::move(store));
}

void StorePool::give_back(Shelf& shelf, std::unique_ptr<Store> store) {
    if (!store) return;
    {
        std::lock_guard lock(shelf.mutex);
        shelf.idle.push_back(std::move(store));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    shelf.freed.notify_one();
}

}  // namespace glimdrop
