#include "store/textarena.h"

#include <QStringDecoder>

#include <cstdlib>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace store {

namespace {
constexpr size_t blockSize = size_t(32) << 20;
constexpr size_t hugePage = size_t(2) << 20;

constexpr auto everyCharacter = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;
} // namespace

QString textFromUtf8(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, everyCharacter);
    return decoder.decode(utf8);
}

TextArena::~TextArena()
{
    clear();
}

char *TextArena::take(size_t size, size_t alignment)
{
    if (!m_blocks.empty()) {
        Block &last = m_blocks.back();
        last.used = (last.used + alignment - 1) / alignment * alignment;
        if (last.used + size <= last.size) {
            char *place = last.data + last.used;
            last.used += size;
            return place;
        }
    }
    const size_t wanted = size > blockSize ? (size + hugePage - 1) / hugePage * hugePage : blockSize;
    Block block{nullptr, wanted, size, false};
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
        return nullptr;
    // Pages of a block that is left part-filled are never touched, so they take no memory.
    m_blocks.push_back(block);
    return block.data;
}

QByteArray TextArena::keep(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QByteArray();
    // With a closing zero, as other texts have.
    char *place = take(size_t(bytes.size()) + 1, 1);
    if (!place)
        return bytes.toByteArray();
    std::memcpy(place, bytes.data(), size_t(bytes.size()));
    place[bytes.size()] = '\0';
    return QByteArray::fromRawData(place, bytes.size());
}

QString TextArena::keepText(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return QString::fromUtf8(utf8);
    // UTF-8 never takes fewer bytes than UTF-16 takes characters; what the text leaves is given back.
    const size_t room = size_t(utf8.size()) * sizeof(QChar);
    auto *place = reinterpret_cast<QChar *>(take(room, alignof(QChar)));
    if (!place)
        return textFromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, everyCharacter);
    const QChar *end = decoder.appendToBuffer(place, utf8);
    m_blocks.back().used -= room - size_t(end - place) * sizeof(QChar);
    return QString::fromRawData(place, end - place);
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
