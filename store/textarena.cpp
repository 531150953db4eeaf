#include "store/textarena.h"

#include <cstdlib>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace store {

namespace {
constexpr size_t blockSize = size_t(32) << 20;
constexpr size_t hugePage = size_t(2) << 20;
} // namespace

TextArena::~TextArena()
{
    clear();
}

QByteArray TextArena::keep(const char *data, qsizetype size)
{
    if (size <= 0)
        return QByteArray();
    const size_t needed = size_t(size) + 1; // with a closing zero, as other texts have
    if (m_blocks.empty() || m_blocks.back().size - m_blocks.back().used < needed) {
        const size_t wanted = needed > blockSize ? (needed + hugePage - 1) / hugePage * hugePage : blockSize;
        Block block{nullptr, wanted, 0, false};
#ifdef Q_OS_LINUX
        void *mapped = mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            madvise(mapped, wanted, MADV_HUGEPAGE);
            block.data = static_cast<char *>(mapped);
            block.mapped = true;
        }
#endif
        if (!block.data)
            block.data = static_cast<char *>(std::malloc(wanted));
        if (!block.data)
            return QByteArray(data, size);
        // Pages of a block that is left part-filled are never touched, so they take no memory.
        m_blocks.push_back(block);
    }
    Block &block = m_blocks.back();
    char *place = block.data + block.used;
    std::memcpy(place, data, size_t(size));
    place[size] = '\0';
    block.used += needed;
    return QByteArray::fromRawData(place, size);
}

void TextArena::clear()
{
    for (const Block &block : m_blocks) {
#ifdef Q_OS_LINUX
        if (block.mapped) {
            munmap(block.data, block.size);
            continue;
        }
#endif
        std::free(block.data);
    }
    m_blocks.clear();
}

} // namespace store
