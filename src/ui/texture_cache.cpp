/*
 * Keeps decoded images by path, up to a limit in bytes. preload() queues paths for one worker
 * thread, while image() returns a kept image, waits for one being decoded, or decodes it on the
 * calling thread. One mutex guards the entries, queue and counters, and changed_ wakes waiters
 * when any of them may go on. Decoding itself runs with the mutex released.
 */
#include "ui/texture_cache.h"

#include "ui/canvas_view.h"

#include <QImageReader>

#include <memory>

#include <chrono>
#include <iterator>

namespace glimdrop {

namespace {

QImage decode(const QString& path) {
    QImageReader reader(path);
    return reader.read();
}

}  // namespace

TextureCache::~TextureCache() { stop(); }

void TextureCache::preload_once_painted(CanvasView* view, const QStringList& paths) {
    // The callback needs its own connection to disconnect after the first paint, but that exists
    // only once connect() returns, hence the shared holder. The cache must outlive that first
    // paint.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(view, &CanvasView::painted, view, [this, connection, paths] {
        QObject::disconnect(*connection);
        preload(paths);
    });
}

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

void TextureCache::preload(const QStringList& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    for (const QString& path : paths) {
        if (path.isEmpty() || entries_.count(path)) continue;
        // Creates the entry at once, so a path named twice is queued once.
        entries_[path];
        queue_.append(path);
    }
    if (!queue_.isEmpty() && !worker_.joinable()) worker_ = std::thread([this] { work(); });
    changed_.notify_all();
}

void TextureCache::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.isEmpty(); });
        // stop() empties the queue and preload() then refuses new paths, so an empty queue after
        // the wait means the end.
        if (queue_.isEmpty()) return;  // stopping, and nothing left
        const QString path = queue_.takeFirst();
        if (entries_[path].state != State::QUEUED) continue;  // a screen decoded it first
        decode_entry(lock, path);
    }
}

// Call with the lock held; it is held again on return, and the reference is good only while it
// stays so. Marking the entry DECODING first makes other callers wait instead of decoding it too.
TextureCache::Entry& TextureCache::decode_entry(std::unique_lock<std::mutex>& lock, const QString& path) {
    entries_[path].state = State::DECODING;
    lock.unlock();
    QImage image = decode(path);
    lock.lock();
    Entry& done = entries_[path];
    // A failed read gives a null image, which is also stored as DONE and so is not retried while
    // its entry is kept.
    done.image = std::move(image);
    done.state = State::DONE;
    done.last_use = ++uses_;
    trim(path);
    changed_.notify_all();
    return done;
}

// Drops the least recently used image until the total fits, sparing `keep`. With a limit of 100
// and images of 60, 50 and a new 40, the total of 150 loses the oldest, 60, and stops at 90. A
// `keep` larger than the limit stays.
void TextureCache::trim(const QString& keep) {
    for (;;) {
        int64_t kept = 0;
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.state != State::DONE) continue;
            kept += it->second.image.sizeInBytes();
            if (it->first != keep && (oldest == entries_.end() || it->second.last_use < oldest->second.last_use))
                oldest = it;
        }
        if (kept <= limit_ || oldest == entries_.end()) return;
        entries_.erase(oldest);
    }
}

void TextureCache::set_limit(int64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    limit_ = bytes;
    trim(QString());
}

int64_t TextureCache::bytes_kept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int64_t kept = 0;
    for (const auto& [path, entry] : entries_)
        if (entry.state == State::DONE) kept += entry.image.sizeInBytes();
    return kept;
}

QImage TextureCache::image(const QString& path) {
    if (path.isEmpty()) return {};
    std::unique_lock<std::mutex> lock(mutex_);
    auto found = entries_.find(path);
    if (found == entries_.end() || found->second.state == State::QUEUED) {
        // Nobody named it, or the worker has not reached it: decoded here, now.
        ++decodes_on_caller_;
        return decode_entry(lock, path).image;
    }
    changed_.wait(lock, [&] {
        const auto now = entries_.find(path);
        return now == entries_.end() || now->second.state == State::DONE;
    });
    auto done = entries_.find(path);
    // Let go while this caller waited (others were decoded since): decoded again here.
    if (done == entries_.end()) {
        ++decodes_on_caller_;
        return decode_entry(lock, path).image;
    }
    done->second.last_use = ++uses_;
    // The copy is made before the lock is released, so later trimming cannot take the image from
    // the caller.
    return done->second.image;
}

bool TextureCache::ready(const QString& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find(path);
    return found != entries_.end() && found->second.state == State::DONE;
}

// Returns false if the time runs out first. An empty queue is not enough, as the last path may
// still be decoding.
bool TextureCache::wait_until_idle(int timeout_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] {
        if (!queue_.isEmpty()) return false;
        for (const auto& [path, entry] : entries_)
            if (entry.state != State::DONE) return false;
        return true;
    });
}

int64_t TextureCache::decodes_on_caller() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return decodes_on_caller_;
}

void TextureCache::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();  // what the worker has not started stays undecoded
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->second.state == State::QUEUED ? entries_.erase(it) : std::next(it);
        changed_.notify_all();
    }
    // Joined outside the lock, because the worker needs the mutex to finish a decode in progress.
    // A second call finds nothing to join.
    if (worker_.joinable()) worker_.join();
}

}  // namespace glimdrop
