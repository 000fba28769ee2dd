#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace glimdrop {

// Brings in, with one call, the memory pages under [data, data + bytes) that a load is about to
// fill: a fresh process would otherwise stop once per page on first touch, which costs more than
// the filling itself. Only whole pages inside the range are asked for; where the system can't
// (an older kernel), nothing happens and the pages come in on first touch as usual.
inline void populate_pages(void* data, std::size_t bytes) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    if (data == nullptr || page == 0 || bytes < page) return;
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end <= start) return;
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

}  // namespace glimdrop
