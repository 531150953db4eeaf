#include "store/textarena.h"

#include <QStringDecoder>

#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QUILLORY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLORY_SANITIZED 1
#endif
#endif

namespace store {

namespace {
constexpr size_t blockBytes = size_t(32) << 20;
constexpr size_t hugePage = size_t(2) << 20;

constexpr auto everyCharacter = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

// Where a block's texts start: on the first huge page boundary inside the allocation (which has room for it), so
// the whole of what they use can sit on huge pages; the pages before it are never touched. Asks for huge pages.
template <typename T> T *hugePageStart(T *data, [[maybe_unused]] qsizetype size)
{
#if defined(Q_OS_LINUX) && !defined(QUILLORY_SANITIZED)
    const auto begin = (quintptr(data) + hugePage - 1) / hugePage * hugePage;
    const auto end = (begin + size_t(size) * sizeof(T)) / hugePage * hugePage;
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    return reinterpret_cast<T *>(begin);
#else
    return data;
#endif
}
} // namespace

QString textFromUtf8(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, everyCharacter);
    return decoder.decode(utf8);
}

template <typename T> T *SharedBlocks<T>::take(qsizetype count)
{
    if (!m_blocks.empty()) {
        Block &last = m_blocks.back();
        if (last.size - last.used >= count) {
            T *place = last.data + last.used;
            last.used += count;
            return place;
        }
    }
    const qsizetype perBlock = qsizetype(blockBytes / sizeof(T));
    const qsizetype wanted = count > perBlock ? count : perBlock;
    auto [header, data] = QTypedArrayData<T>::allocate(wanted + qsizetype(hugePage / sizeof(T)));
    if (!header)
        return nullptr;
    // Pages of a block that is left part-filled are never touched, so they take no memory.
    T *start = hugePageStart(data, wanted);
    m_blocks.push_back(Block{header, start, wanted, count});
    return start;
}

template <typename T> QArrayDataPointer<T> SharedBlocks<T>::share(T *start, qsizetype size)
{
    QTypedArrayData<T> *header = m_blocks.back().header;
    header->ref();
    return QArrayDataPointer<T>(header, start, size);
}

template <typename T> void SharedBlocks<T>::clear()
{
    for (const Block &block : m_blocks) {
        if (!block.header->deref())
            QTypedArrayData<T>::deallocate(block.header);
    }
    m_blocks.clear();
}

template <typename T> void SharedBlocks<T>::adopt(SharedBlocks &other)
{
    // The blocks go before this arena's, so its last block, the one still being filled, stays last.
    other.m_blocks.insert(other.m_blocks.end(), m_blocks.begin(), m_blocks.end());
    m_blocks.swap(other.m_blocks);
    other.m_blocks.clear();
}

template class SharedBlocks<char>;
template class SharedBlocks<char16_t>;

QByteArray TextArena::keep(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QByteArray();
    // With a closing zero, as other texts have.
    char *place = m_bytes.take(bytes.size() + 1);
    if (!place)
        return bytes.toByteArray();
    std::memcpy(place, bytes.data(), size_t(bytes.size()));
    place[bytes.size()] = '\0';
    return QByteArray(m_bytes.share(place, bytes.size()));
}

QString TextArena::keepText(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return QString::fromUtf8(utf8);
    // UTF-8 never takes fewer bytes than UTF-16 takes characters; what the text leaves is given back.
    // One more for the closing zero that every text has.
    const qsizetype room = utf8.size() + 1;
    auto *place = reinterpret_cast<QChar *>(m_texts.take(room));
    if (!place)
        return textFromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, everyCharacter);
    QChar *end = decoder.appendToBuffer(place, utf8);
    *end = QChar(u'\0');
    const qsizetype size = end - place;
    m_texts.giveBack(room - size - 1);
    return QString(m_texts.share(reinterpret_cast<char16_t *>(place), size));
}

void TextArena::clear()
{
    m_bytes.clear();
    m_texts.clear();
}

} // namespace store
