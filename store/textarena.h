#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// Keeps the loaded notes' texts side by side in a few large blocks instead of one allocation each:
// 100 000 notes load without 100 000 trips through the allocator, and where the system allows, the blocks
// sit on huge pages, so the memory is mapped in a few hundred faults instead of tens of thousands.
// The texts handed out read from the blocks; they stay valid until clear().
namespace store {

// Stored UTF-8 as text, every character kept: a byte order mark at the start stays (the toolkit's plain
// conversion drops it, and a save would then drop it from the file). Invalid bytes read as U+FFFD.
QString textFromUtf8(QByteArrayView utf8);

class TextArena
{
public:
    TextArena() = default;
    ~TextArena();
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;

    // A copy of the bytes, kept in the arena.
    QByteArray keep(QByteArrayView bytes);
    // textFromUtf8(utf8), kept in the arena: no allocation of its own (titles: 100 000 of them).
    QString keepText(QByteArrayView utf8);
    void clear();

private:
    // Room for size bytes at the given alignment, or nothing.
    char *take(size_t size, size_t alignment);

    struct Block
    {
        char *data;
        size_t size;
        size_t used;
        bool mapped;
    };
    std::vector<Block> m_blocks;
};

} // namespace store
