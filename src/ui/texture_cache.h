#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

namespace glimdrop {

class CanvasView;

// The game's pictures decoded once, off the frame thread. The application names the pictures
// its screens will need as it starts (preload), and one worker thread decodes them in that
// order while the window opens and while the splash shows; a screen asks for a picture (image) and
// gets the decoded one at once, waits only for a picture still being decoded, and decodes on
// its own thread only a picture nobody named. The decoded pictures kept are bounded: past the
// limit the least recently asked for is let go (a screen still showing it keeps its own copy),
// and decoded again if a screen asks for it later.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cache the screens use.
    static TextureCache& shared();

    // Bytes of decoded pictures kept at most: two full-resolution backdrops and the icon.
    static constexpr int64_t DEFAULT_LIMIT = 24 * 1024 * 1024;
    void set_limit(int64_t bytes);
    // Bytes of decoded pictures kept now.
    int64_t bytes_kept() const;

    // Decodes these files on the worker, in this order, after any named before. Empty paths
    // and files already named are left out.
    void preload(const QStringList& paths);
    // The same, once the view has painted its first frame: pictures of later screens, decoded
    // while the first one shows rather than competing with it for a core.
    void preload_once_painted(CanvasView* view, const QStringList& paths);
    // The decoded picture; a null image when the file is missing or unreadable.
    QImage image(const QString& path);
    // Whether the picture is decoded and kept (for tests and the launch benchmark).
    bool ready(const QString& path);
    // Waits (at most `timeout_ms`) until the worker has decoded everything named; whether it has.
    bool wait_until_idle(int timeout_ms);
    // Decodes made so far on the asking thread because the picture was not named or not ready.
    int64_t decodes_on_caller() const;
    // Stops the worker once the picture it is decoding is done; pictures it has not started
    // are decoded by whoever asks for them.
    void stop();

private:
    enum class State { QUEUED, DECODING, DONE };
    struct Entry {
        State state = State::QUEUED;
        QImage image;
        uint64_t last_use = 0;
    };
    // Lets go of the least recently used decoded pictures, never `keep`, while over the limit.
    // Called with the lock held.
    void trim(const QString& keep);
    void work();
    // Marks `path` as being decoded, decodes it with the lock let go, then keeps the picture and
    // wakes whoever waits for it. Called with `lock` held; returns with it held again.
    Entry& decode_entry(std::unique_lock<std::mutex>& lock, const QString& path);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<QString, Entry> entries_;
    QStringList queue_;
    std::thread worker_;
    bool stopping_ = false;
    int64_t decodes_on_caller_ = 0;
    int64_t limit_ = DEFAULT_LIMIT;
    uint64_t uses_ = 0;
};

}  // namespace glimdrop
