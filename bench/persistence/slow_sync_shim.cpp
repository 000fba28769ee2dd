// Preloaded into a benchmark to make every flush to the disk as slow as an SD card's or a
// spinning disk's: fsync and fdatasync sleep GLIMDROP_SYNC_DELAY_MS (30 by default) before
// doing the real thing.
#include <dlfcn.h>

#include <cstdlib>
#include <ctime>

namespace {

using SyncCall = int (*)(int);

void slow_down() {
    static const long delay_ms = [] {
        const char* chosen = std::getenv("GLIMDROP_SYNC_DELAY_MS");
        return chosen != nullptr ? std::atol(chosen) : 30L;
    }();
    timespec wait{delay_ms / 1000, (delay_ms % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {}
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, "fsync"));
    slow_down();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, "fdatasync"));
    slow_down();
    return real(fd);
}
