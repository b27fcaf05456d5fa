#pragma once

#include <cstddef>

namespace Quorvandel {

// Memory for a large structure made at once and dropped at once, such as the tree of a large XML
// part: handed out from one reserved region, freed with it. On Linux the region asks for 2 MB
// pages: the tree of a 13 MB part takes some 50 MB, and touching that in pages of 4 kB cost a
// third of the time of reading a document, page faults being dear on virtual machines. Elsewhere
// nothing is reserved, and the caller takes memory as it would otherwise.
class BulkMemory {
public:
    explicit BulkMemory(std::size_t capacity);
    ~BulkMemory();
    BulkMemory(const BulkMemory&) = delete;
    BulkMemory& operator=(const BulkMemory&) = delete;

    // `size` bytes aligned for any object; nullptr once the region is full.
    void* take(std::size_t size);

private:
    void* m_mapping = nullptr;
    std::size_t m_mapped = 0;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

} // namespace Quorvandel
