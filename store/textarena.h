#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

// Keeps the loaded notes' texts side by side in a few large blocks instead of one allocation each:
// 100 000 notes load without 100 000 trips through the allocator, and where the system allows, the blocks
// sit on huge pages, so the memory is mapped in a few hundred faults instead of tens of thousands.
// Each block is a counted allocation of the toolkit's own kind: every text handed out shares its block, so
// a block lives as long as the arena or any text (or copy of one) that refers to it, whichever is longer.
namespace store {

// Stored UTF-8 as text, every character kept: a byte order mark at the start stays (the toolkit's plain
// conversion drops it, and a save would then drop it from the file). Invalid bytes read as U+FFFD.
QString textFromUtf8(QByteArrayView utf8);

// Blocks of T, each counted; what is handed out shares the block it lies in.
template <typename T> class SharedBlocks
{
public:
    SharedBlocks() = default;
    ~SharedBlocks() { clear(); }
    SharedBlocks(const SharedBlocks &) = delete;
    SharedBlocks &operator=(const SharedBlocks &) = delete;

    // Room for count elements in the last block, or nullptr when no block could be had.
    T *take(qsizetype count);
    // Gives back the last count elements taken.
    void giveBack(qsizetype count) { m_blocks.back().used -= count; }
    // A counted reference to size elements at start, which lie in the last block.
    QArrayDataPointer<T> share(T *start, qsizetype size);
    // The arena's references go; each block is freed when the last text in it goes.
    void clear();
    void swap(SharedBlocks &other) { m_blocks.swap(other.m_blocks); }
    // The other's blocks become this one's, before its own; the other is left with none.
    void adopt(SharedBlocks &other);

private:
    struct Block
    {
        QTypedArrayData<T> *header;
        T *data;
        qsizetype size;
        qsizetype used;
    };
    std::vector<Block> m_blocks;
};

class TextArena
{
public:
    // A copy of the bytes, kept in the arena.
    QByteArray keep(QByteArrayView bytes);
    // textFromUtf8(utf8), kept in the arena: no allocation of its own (titles: 100 000 of them).
    QString keepText(QByteArrayView utf8);
    void clear();
    // The blocks (and so the texts kept in them) change arenas.
    void swap(TextArena &other)
    {
        m_bytes.swap(other.m_bytes);
        m_texts.swap(other.m_texts);
    }
    // The other arena's blocks (and so the texts kept in them) become this one's; the other is left empty.
    void adopt(TextArena &other)
    {
        m_bytes.adopt(other.m_bytes);
        m_texts.adopt(other.m_texts);
    }

private:
    SharedBlocks<char> m_bytes;
    SharedBlocks<char16_t> m_texts;
};

} // namespace store
