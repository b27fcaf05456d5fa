#include "platform/BulkMemory.h"

#include <QtGlobal>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace Quorvandel {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

} // namespace

BulkMemory::BulkMemory([[maybe_unused]] std::size_t capacity) {
#ifdef Q_OS_LINUX
    // Only address space is reserved; pages come as they are touched.
    const std::size_t mapped = capacity + kHugePage;
    void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    m_mapping = mapping;
    m_mapped = mapped;
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
    m_next = reinterpret_cast<char*>(start);
    m_end = m_next + capacity;
    madvise(m_next, capacity, MADV_HUGEPAGE); // a hint: without it the region still serves
#endif
}

BulkMemory::~BulkMemory() {
#ifdef Q_OS_LINUX
    if (m_mapping != nullptr)
        munmap(m_mapping, m_mapped);
#endif
}

void* BulkMemory::take(std::size_t size) {
    size = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (m_next == nullptr || size > std::size_t(m_end - m_next))
        return nullptr;
    void* taken = m_next;
    m_next += size;
    return taken;
}

} // namespace Quorvandel
