/*
 * Packs a note's revisions as a base text and a log of changes, both as zstd frames, and rebuilds
 * any revision's text from the two. To write, describeText reduces a new text to the stretch that
 * differs from the one before, encodeLog turns the entries into columns of bytes, and compress
 * makes a frame of them. To read, decompress and decodeLog undo this, then textAt or applyChange
 * replays the changes from the base on. A CRC-32 over base and log ties the two, so a log can be
 * written only with its base's checksum at hand. Dictionaries are shared through a process-wide
 * table behind a mutex, while each thread has zstd contexts of its own.
 */
#include "store/revisionpacks.h"

#include "store/varint.h"

#define ZDICT_STATIC_LINKING_ONLY
#include <zdict.h>
#include <zlib.h>
#include <zstd.h>

#include <QMutex>

#include <algorithm>
#include <cstring>
#include <map>

namespace store::packs {

// Holds a dictionary's bytes and the digested forms zstd works with, which it owns and frees. It
// is shared as const between connections, so the digests are mutable and made under the mutex on
// first use. A digest once made is not replaced, so the pointer handed out stays good after the
// lock is released, for as long as the Dictionary lives.
class Dictionary
{
public:
    explicit Dictionary(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    ~Dictionary()
    {
        for (auto &[level, dict] : m_compress)
            ZSTD_freeCDict(dict);
        ZSTD_freeDDict(m_decompress);
    }
    Dictionary(const Dictionary &) = delete;
    Dictionary &operator=(const Dictionary &) = delete;

    // Digested for a level the first time it is asked for.
    const ZSTD_CDict *forCompressing(int level) const
    {
        QMutexLocker lock(&m_mutex);
        // The lookup puts in a null entry for a level not seen before. If making the digest fails,
        // the null stays and the next call tries again.
        ZSTD_CDict *&dict = m_compress[level];
        if (!dict)
            dict = ZSTD_createCDict(m_bytes.constData(), size_t(m_bytes.size()), level);
        return dict;
    }
    const ZSTD_DDict *forDecompressing() const
    {
        QMutexLocker lock(&m_mutex);
        if (!m_decompress)
            m_decompress = ZSTD_createDDict(m_bytes.constData(), size_t(m_bytes.size()));
        return m_decompress;
    }

private:
    const QByteArray m_bytes;
    mutable QMutex m_mutex;
    mutable std::map<int, ZSTD_CDict *> m_compress;
    mutable ZSTD_DDict *m_decompress = nullptr;
};

namespace {

// The first number in a log; decodeLog refuses a log that begins with any other.
constexpr quint64 logVersion = 1;
// What every zstd frame begins with, left out of the stored ones.
const char magic[4] = {'\x28', '\xb5', '\x2f', '\xfd'};
// The most bytes a dictionary is trained to, and the most of each sample it learns from.
constexpr size_t dictionarySize = 32 * 1024;

// What an entry writes into the columns, one bit each. With neither text bit set, the text is that
// of the entry before, or the base for the first entry. A revision that changed its title and its
// text has 1 + 64 = 65, and even all bits together (127) fit the seven bits of one varint byte.
enum Flag : quint64 {
    HasTitle = 1,
    HasLooks = 2,
    HasPlace = 4,
    HasMachine = 8,
    HasName = 16,
    TextSameAs = 32,
    TextChanged = 64,
    AllFlags = 127,
};

// A short text packs hard (a quarter of a millisecond for a note of a few kilobytes), a long one quickly: the save
// that packs it must not keep the window waiting.
int levelFor(qint64 size, bool quick)
{
    if (quick)
        return size <= 1024 * 1024 ? 3 : 1;
    // A text of 5 000 bytes gets level 19, one of 8 193 bytes level 9. Since the levels given here
    // are 1, 3, 9 and 19, a dictionary is digested for compressing at most four times.
    return size <= 8 * 1024 ? 19 : size <= 64 * 1024 ? 9 : size <= 1024 * 1024 ? 3 : 1;
}

struct CompressContext
{
    ZSTD_CCtx *context = ZSTD_createCCtx();
    ~CompressContext() { ZSTD_freeCCtx(context); }
};

struct DecompressContext
{
    ZSTD_DCtx *context = ZSTD_createDCtx();
    ~DecompressContext() { ZSTD_freeDCtx(context); }
};

void putString(QByteArray &out, const QString &text)
{
    // The length written is that of the UTF-8 bytes, not of the characters: "é" is a 2 and two
    // bytes.
    const QByteArray bytes = text.toUtf8();
    putVarint(out, quint64(bytes.size()));
    out.append(bytes);
}

// Reads what the put functions write; once anything does not fit, every later read gives nothing and ok is false.
class Reader
{
public:
    // Keeps pointers into the bytes, not a copy, so they must outlive the reader.
    explicit Reader(QByteArrayView bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_end; }
    QByteArrayView rest() const { return QByteArrayView(m_at, m_end - m_at); }
    quint64 varint()
    {
        // Seven bits a byte, the lowest first, the high bit set while more follow: 0xAC 0x02 gives
        // 44 + (2 << 7) = 300.
        quint64 value = 0;
        for (int shift = 0; m_ok; shift += 7) {
            // The tenth byte is read at shift 63; an eleventh would shift by more than the value
            // has bits, which is undefined, so it fails instead.
            if (m_at == m_end || shift > 63)
                return fail();
            const uchar byte = uchar(*m_at++);
            value |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return 0;
    }
    qint64 signedVarint()
    {
        const quint64 value = varint();
        // The sign sits in the lowest bit, so small numbers of either sign stay short: 0, 1, 2, 3
        // read as 0, -1, 1, -2.
        return qint64(value >> 1) ^ -qint64(value & 1);
    }
    // A count of bytes to come: at most what is left.
    qint64 length()
    {
        // Compared while still unsigned: a huge count would turn negative when cast and slip under
        // the limit.
        const quint64 value = varint();
        if (value > quint64(m_end - m_at))
            return qint64(fail());
        return qint64(value);
    }
    QByteArray bytes(qint64 count)
    {
        if (!m_ok || count < 0 || count > m_end - m_at)
            return fail(), QByteArray();
        QByteArray read(m_at, count);
        m_at += count;
        return read;
    }
    QString string() { return QString::fromUtf8(bytes(length())); }
    quint64 fail()
    {
        // Moving to the end stops later reads, but it also makes atEnd true, so atEnd means a
        // complete read only together with ok.
        m_ok = false;
        m_at = m_end;
        return 0;
    }

private:
    const char *m_at;
    const char *m_end;
    bool m_ok = true;
};

QMutex dictionariesMutex;
// Keyed by the dictionary's whole bytes, so connections to different files with equal dictionaries
// share one. The pointers are weak: the table alone does not keep a dictionary and its digests in
// memory. Use it only with dictionariesMutex held.
std::map<QByteArray, std::weak_ptr<const Dictionary>> &dictionaries()
{
    static std::map<QByteArray, std::weak_ptr<const Dictionary>> known;
    return known;
}

} // namespace

DictionaryRef dictionaryOf(const QByteArray &bytes)
{
    // A dictionary zstd trained starts with its magic number; anything else is packed without one.
    if (bytes.size() < 8 || ZSTD_getDictID_fromDict(bytes.constData(), size_t(bytes.size())) == 0)
        return nullptr;
    // Held from the lookup until the slot is filled, so that two threads asking for the same bytes
    // get one Dictionary. Little work happens under it, as the digests are made later.
    QMutexLocker lock(&dictionariesMutex);
    auto &known = dictionaries();
    for (auto it = known.begin(); it != known.end();)
        it = it->second.expired() ? known.erase(it) : std::next(it);
    // A new slot holds an empty weak pointer, which locks to null just as an expired one does, so
    // both cases make the dictionary below.
    std::weak_ptr<const Dictionary> &slot = known[bytes];
    DictionaryRef dictionary = slot.lock();
    if (!dictionary) {
        dictionary = std::make_shared<const Dictionary>(bytes);
        slot = dictionary;
    }
    return dictionary;
}

QByteArray trainDictionary(const std::vector<QByteArray> &samples)
{
    // zdict takes the samples as one run of bytes with a list of their sizes, so both must be
    // filled in the same order. The least amount accepted is 8 samples that are not empty and 131
    // 072 bytes in all, which 32 samples of 4 KiB just reach.
    QByteArray joined;
    std::vector<size_t> sizes;
    for (const QByteArray &sample : samples) {
        if (sample.isEmpty())
            continue;
        joined.append(sample);
        sizes.push_back(size_t(sample.size()));
    }
    // Fewer bytes than a few dictionaries' worth make no dictionary worth its room.
    if (sizes.size() < 8 || size_t(joined.size()) < 4 * dictionarySize)
        return {};
    QByteArray dictionary(qsizetype(dictionarySize), Qt::Uninitialized);
    ZDICT_fastCover_params_t params;
    // Fields not set below stay zero, which zdict takes as a wish for its default.
    std::memset(&params, 0, sizeof params);
    // Fixed parameters: the search over them would take a second where this takes milliseconds.
    params.k = 200;
    params.d = 8;
    params.f = 18;
    params.accel = 1;
    params.zParams.compressionLevel = 3;
    const size_t made = ZDICT_trainFromBuffer_fastCover(dictionary.data(), dictionarySize, joined.constData(),
                                                        sizes.data(), unsigned(sizes.size()), params);
    if (ZDICT_isError(made))
        return {};
    dictionary.truncate(qsizetype(made));
    return dictionary;
}

// An empty result means failure and cannot be mistaken for a packed empty text: even that has a
// frame header and a block after the magic number.
QByteArray compress(QByteArrayView raw, const Dictionary *dictionary, bool quick)
{
    thread_local CompressContext compressor;
    ZSTD_CCtx *context = compressor.context;
    // The context is reused by later calls on this thread; without resetting the parameters too,
    // the dictionary and level of the call before would still apply.
    ZSTD_CCtx_reset(context, ZSTD_reset_session_and_parameters);
    const int level = levelFor(raw.size(), quick);
    // The dictionary's ID is the row's: four bytes less a frame; the log's checksum stands for the frame's.
    ZSTD_CCtx_setParameter(context, ZSTD_c_dictIDFlag, 0);
    ZSTD_CCtx_setParameter(context, ZSTD_c_checksumFlag, 0);
    ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, level);
    if (dictionary)
        ZSTD_CCtx_refCDict(context, dictionary->forCompressing(level));
    // With room for the worst case, zstd cannot run out of space for the output.
    QByteArray frame(qsizetype(ZSTD_compressBound(size_t(raw.size()))), Qt::Uninitialized);
    const size_t made = ZSTD_compress2(context, frame.data(), size_t(frame.size()), raw.data(), size_t(raw.size()));
    // decompress puts these four bytes back unseen, so a frame that began otherwise could not be
    // read again.
    if (ZSTD_isError(made) || made < sizeof magic || std::memcmp(frame.constData(), magic, sizeof magic) != 0)
        return {};
    frame.truncate(qsizetype(made));
    return frame.mid(sizeof magic);
}

std::optional<QByteArray> decompress(QByteArrayView stored, const Dictionary *dictionary, qint64 limit)
{
    QByteArray frame(magic, sizeof magic);
    frame.append(stored);
    thread_local DecompressContext decompressor;
    ZSTD_DCtx *context = decompressor.context;
    ZSTD_DCtx_reset(context, ZSTD_reset_session_and_parameters);
    // The frame does not name its dictionary, so zstd cannot tell a wrong one by its ID. Wrong
    // bytes that still decode are left to the log's checksum, which isBaseOf compares.
    if (dictionary)
        ZSTD_DCtx_refDDict(context, dictionary->forDecompressing());
    const unsigned long long claimed = ZSTD_getFrameContentSize(frame.data(), size_t(frame.size()));
    if (claimed == ZSTD_CONTENTSIZE_ERROR || (claimed != ZSTD_CONTENTSIZE_UNKNOWN && claimed > quint64(limit)))
        return std::nullopt;
    // What the frame claims is set aside only as far as its size makes plausible; the rest as it comes out.
    const qint64 plausible = qint64(frame.size()) * 64 + 64 * 1024;
    // A frame of 1 000 bytes gets at most 64 000 + 65 536 = 129 536 bytes at first, even if it
    // claims a gigabyte.
    qint64 room = claimed == ZSTD_CONTENTSIZE_UNKNOWN ? plausible : std::min<qint64>(qint64(claimed), plausible);
    // The byte beyond the limit lets a text that is too long show itself as written > limit,
    // rather than as a buffer that is merely full.
    QByteArray out(qsizetype(std::min(room, limit) + 1), Qt::Uninitialized);
    ZSTD_inBuffer in{frame.data(), size_t(frame.size()), 0};
    size_t written = 0;
    for (;;) {
        // Built anew each round, since growing out can move its bytes; written carries the
        // position over.
        ZSTD_outBuffer buffer{out.data(), size_t(out.size()), written};
        const size_t left = ZSTD_decompressStream(context, &buffer, &in);
        if (ZSTD_isError(left))
            return std::nullopt;
        written = buffer.pos;
        if (qint64(written) > limit)
            return std::nullopt;
        // Zero means the frame is decoded to its end and all of it has been handed out.
        if (left == 0)
            break;
        if (buffer.pos < buffer.size && in.pos == in.size)
            return std::nullopt; // the frame ends before its end
        // Growth stops at limit + 1. A full buffer of that size has already been refused above, so
        // there is more room after each resize and the loop goes on.
        if (buffer.pos == buffer.size)
            out.resize(qsizetype(std::min<qint64>(qint64(out.size()) * 2, limit + 1)));
    }
    // Bytes left after the frame count as damage, as does a length other than the one claimed.
    if (in.pos != in.size || (claimed != ZSTD_CONTENTSIZE_UNKNOWN && written != claimed))
        return std::nullopt;
    out.truncate(qsizetype(written));
    return out;
}

quint32 checksumOf(QByteArrayView text)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef *>(text.data()), size_t(text.size())));
}

// A log is written a column at a time (every entry's flags, then every time, then what changed of the titles,
// looks and places, then the stretches of text): alike values stand together, and a run of saves that each typed
// a few words packs to a few bytes a revision.
bool isBaseOf(const QByteArray &base, const Log &log, quint32 *checksum)
{
    if (base.size() != log.baseSize)
        return false;
    // Combining the two CRCs gives that of the base followed by the log's rest without joining
    // their bytes. The rest's checksum and size are set by decodeLog, so this suits a log that was
    // read, not one just built. The base's own checksum is handed out even when the comparison
    // then fails, but not when the sizes differ.
    const quint32 own = checksumOf(base);
    if (checksum)
        *checksum = own;
    return quint32(crc32_combine(own, log.restChecksum, z_off_t(log.restSize))) == log.checksum;
}

QByteArray encodeLog(const Log &log)
{
    QByteArray out;
    putVarint(out, log.entries.size());
    std::vector<quint64> flags;
    flags.reserve(log.entries.size());
    for (size_t k = 0; k < log.entries.size(); ++k) {
        const Entry &entry = log.entries[k];
        const Entry *before = k ? &log.entries[k - 1] : nullptr;
        quint64 flag = 0;
        // The first entry has nothing to be compared with and so gets all four flags for what can
        // be inherited; decodeLog insists on them.
        if (!before || entry.title != before->title)
            flag |= HasTitle;
        if (!before || entry.looks != before->looks || entry.fontName != before->fontName)
            flag |= HasLooks;
        if (!before || entry.parent != before->parent || entry.after != before->after)
            flag |= HasPlace;
        if (!before || entry.machine != before->machine)
            flag |= HasMachine;
        // Names are not inherited: an entry without this flag is read back with an empty name,
        // whatever the one before was called.
        if (!entry.name.isEmpty())
            flag |= HasName;
        if (before && entry.text == Entry::Text::SameAs)
            flag |= TextSameAs;
        if (before && entry.text == Entry::Text::Changed)
            flag |= TextChanged;
        flags.push_back(flag);
        putVarint(out, flag);
    }
    // Times are kept as differences, signed because a clock can be set back: 1000, 1060, 1050 are
    // written as 1000, 60, -10.
    for (size_t k = 0; k < log.entries.size(); ++k)
        putSigned(out, k ? log.entries[k].time - log.entries[k - 1].time : log.entries[k].time);
    for (size_t k = 0; k < log.entries.size(); ++k) {
        const Entry &entry = log.entries[k];
        if (flags[k] & HasTitle)
            putString(out, entry.title);
        if (flags[k] & HasLooks) {
            for (const int look : entry.looks)
                putSigned(out, look);
            putString(out, entry.fontName);
        }
        if (flags[k] & HasPlace) {
            putSigned(out, entry.parent);
            putSigned(out, entry.after);
        }
        if (flags[k] & HasMachine)
            putString(out, entry.machine);
        if (flags[k] & HasName)
            putString(out, entry.name);
    }
    for (size_t k = 0; k < log.entries.size(); ++k) {
        if (flags[k] & TextSameAs)
            putVarint(out, quint64(log.entries[k].sameAs));
    }
    // A stretch as the bytes it took out of the text before and the bytes after it: both none for words typed at
    // the end.
    for (size_t k = 0; k < log.entries.size(); ++k) {
        // The prefix is not written, as the reader gets it from the size before less the other
        // two. For "abcdef" turned into "abXYef", 2 bytes are taken out, 2 are suffix and 2 are
        // middle, and the prefix is 6 - 2 - 2 = 2. This holds only if the size of the entry before
        // is right.
        const Entry &e = log.entries[k];
        if (flags[k] & TextChanged)
            putVarint(out, quint64(log.entries[k - 1].size - e.prefix - e.suffix));
    }
    for (size_t k = 0; k < log.entries.size(); ++k) {
        if (flags[k] & TextChanged)
            putVarint(out, quint64(log.entries[k].suffix));
    }
    for (size_t k = 0; k < log.entries.size(); ++k) {
        if (flags[k] & TextChanged)
            putVarint(out, quint64(log.entries[k].middle.size()));
    }
    for (size_t k = 0; k < log.entries.size(); ++k) {
        if (flags[k] & TextChanged)
            out.append(log.entries[k].middle);
    }
    QByteArray head;
    putVarint(head, logVersion);
    putVarint(head, quint64(log.baseSize));
    // Covers the base and the columns but not this head. baseChecksum must be the base's real one
    // by now: for a log that was read, isBaseOf supplies it.
    const quint32 checksum = quint32(crc32_combine(log.baseChecksum, checksumOf(out), z_off_t(out.size())));
    // Four bytes of fixed width, the lowest first, as decodeLog puts them together.
    for (int shift = 0; shift < 32; shift += 8)
        head.append(char(checksum >> shift));
    return head + out;
}

std::optional<Log> decodeLog(QByteArrayView bytes)
{
    Reader read(bytes);
    if (read.varint() != logVersion)
        return std::nullopt;
    Log log;
    log.baseSize = qint64(read.varint());
    const QByteArray checksum = read.bytes(4);
    // Runs over the bytes really read: when the log is too short there are none, and the ok test
    // below refuses it.
    for (int k = 0; k < checksum.size(); ++k)
        log.checksum |= quint32(uchar(checksum[k])) << (8 * k);
    // Taken before the count is read, because the checksum was made over everything from the count
    // on.
    const QByteArrayView rest = read.rest();
    log.restChecksum = checksumOf(rest);
    log.restSize = rest.size();
    const quint64 count = read.varint();
    if (!read.ok() || log.baseSize > maxTextSize || count == 0 || count > quint64(maxEntries))
        return std::nullopt;
    // The count is known to be within maxEntries here, so damaged bytes cannot ask for a huge
    // allocation.
    std::vector<quint64> flags(static_cast<size_t>(count));
    // The first entry says everything; a later one what changed.
    const quint64 firstFlags = HasTitle | HasLooks | HasPlace | HasMachine;
    for (size_t k = 0; k < flags.size(); ++k) {
        flags[k] = read.varint();
        if (flags[k] & ~quint64(AllFlags) ||
            (k == 0 && ((flags[k] & firstFlags) != firstFlags || flags[k] & (TextSameAs | TextChanged))) ||
            (flags[k] & TextSameAs && flags[k] & TextChanged))
            return std::nullopt;
    }
    log.entries.resize(size_t(count));
    // Times beyond the years a date can hold would overflow as they add up.
    constexpr qint64 span = qint64(400000) * 366 * 86400;
    // Both the step and the sum so far lie within the span, so adding them cannot overflow before
    // the sum is tested.
    for (size_t k = 0; k < flags.size(); ++k) {
        const qint64 time = read.signedVarint();
        const qint64 at = k ? log.entries[k - 1].time : 0;
        if (time < -span || time > span || at + time < -span || at + time > span)
            return std::nullopt;
        log.entries[k].time = at + time;
    }
    // Needs the entries in order, since each one first takes over what the one before ended up
    // with and then reads its own changes.
    for (size_t k = 0; k < flags.size() && read.ok(); ++k) {
        Entry &entry = log.entries[k];
        if (k) {
            const Entry &before = log.entries[k - 1];
            entry.title = before.title;
            entry.looks = before.looks;
            entry.fontName = before.fontName;
            entry.parent = before.parent;
            entry.after = before.after;
            entry.machine = before.machine;
        }
        if (flags[k] & HasTitle)
            entry.title = read.string();
        if (flags[k] & HasLooks) {
            for (int &look : entry.looks)
                look = int(std::clamp<qint64>(read.signedVarint(), INT_MIN, INT_MAX));
            entry.fontName = read.string();
        }
        if (flags[k] & HasPlace) {
            entry.parent = read.signedVarint();
            entry.after = read.signedVarint();
        }
        if (flags[k] & HasMachine)
            entry.machine = read.string();
        if (flags[k] & HasName)
            entry.name = read.string();
    }
    std::vector<quint64> removed(flags.size()), suffix(flags.size()), middle(flags.size());
    for (size_t k = 0; k < flags.size(); ++k) {
        if (!(flags[k] & TextSameAs))
            continue;
        // A reference must point to an earlier entry, not to itself or a later one; the walk back
        // in textAt relies on this to come to an end.
        const quint64 earlier = read.varint();
        if (earlier >= k)
            return std::nullopt;
        log.entries[k].sameAs = int(earlier);
    }
    // The columns come in the order encodeLog wrote them: a whole column of removed bytes, then
    // suffixes, then lengths of middles.
    for (std::vector<quint64> *column : {&removed, &suffix, &middle}) {
        for (size_t k = 0; k < flags.size(); ++k) {
            if (flags[k] & TextChanged)
                (*column)[k] = read.varint();
        }
    }
    for (size_t k = 0; k < flags.size() && read.ok(); ++k) {
        Entry &entry = log.entries[k];
        if (k == 0) {
            entry.text = Entry::Text::Base;
            entry.size = log.baseSize;
        } else if (flags[k] & TextSameAs) {
            entry.text = Entry::Text::SameAs;
            entry.size = log.entries[size_t(entry.sameAs)].size;
        } else if (flags[k] & TextChanged) {
            const quint64 before = quint64(log.entries[k - 1].size);
            // Tested by subtracting, since the sum of two huge unsigned values could wrap around
            // and look small. With 6 bytes before and 2 removed, a suffix of up to 4 is taken.
            if (removed[k] > before || suffix[k] > before - removed[k] || middle[k] > quint64(maxTextSize))
                return std::nullopt;
            entry.text = Entry::Text::Changed;
            entry.suffix = qint64(suffix[k]);
            entry.prefix = qint64(before - removed[k] - suffix[k]);
            // The middles stand one after the other at the log's end, so they must be read in
            // entry order.
            entry.middle = read.bytes(qint64(middle[k]));
            entry.size = entry.prefix + entry.suffix + entry.middle.size();
            if (entry.size > maxTextSize)
                return std::nullopt;
        } else {
            entry.text = Entry::Text::Same;
            entry.size = log.entries[k - 1].size;
        }
    }
    // Bytes left over are refused too: they mean that the columns and the flags do not agree.
    if (!read.ok() || !read.atEnd())
        return std::nullopt;
    return log;
}

// Gives Same or Changed, not SameAs: a caller that finds the text in an earlier entry sets that
// itself afterwards. The lengths count bytes, so a stretch can begin inside a UTF-8 character;
// joining the parts makes it whole again.
void describeText(Entry &entry, QByteArrayView previousText, QByteArrayView text)
{
    entry.size = text.size();
    entry.sameAs = -1;
    entry.middle.clear();
    if (previousText == text) {
        entry.text = Entry::Text::Same;
        entry.prefix = entry.suffix = 0;
        return;
    }
    const qint64 shorter = std::min(previousText.size(), text.size());
    qint64 prefix = 0;
    while (prefix < shorter && previousText[prefix] == text[prefix])
        ++prefix;
    qint64 suffix = 0;
    // The suffix may use only what the prefix left of the shorter text, or the two would overlap.
    // From "aa" to "aaa" the prefix takes both bytes, the suffix none, and the middle is one "a".
    while (suffix < shorter - prefix &&
           previousText[previousText.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    entry.text = Entry::Text::Changed;
    entry.prefix = prefix;
    entry.suffix = suffix;
    entry.middle = QByteArray(text.data() + prefix, text.size() - prefix - suffix);
}

namespace {

std::optional<QByteArray> changed(const QByteArray &previous, const Entry &entry)
{
    // A SameAs entry passes through unchanged as well, which is right only when previous is
    // already the text it refers to, as textAt arranges.
    if (entry.text != Entry::Text::Changed)
        return previous;
    // Keeps both copies below inside previous.
    if (entry.prefix < 0 || entry.suffix < 0 || entry.prefix + entry.suffix > previous.size())
        return std::nullopt;
    QByteArray next;
    next.reserve(qsizetype(entry.prefix + entry.middle.size() + entry.suffix));
    next.append(previous.constData(), qsizetype(entry.prefix));
    next.append(entry.middle);
    next.append(previous.constData() + previous.size() - entry.suffix, qsizetype(entry.suffix));
    return next;
}

bool holds(const QByteArray &text, const Entry &entry)
{
    // Compares the length alone; whether the bytes are right rests on the checksum over base and
    // log.
    return text.size() == entry.size;
}

} // namespace

std::optional<QByteArray> applyChange(const QByteArray &previous, const Entry &entry)
{
    // Such an entry takes its text from an earlier revision, not from previous; textAt can follow
    // the reference.
    if (entry.text == Entry::Text::SameAs)
        return std::nullopt;
    std::optional<QByteArray> text = changed(previous, entry);
    if (!text || !holds(*text, entry))
        return std::nullopt;
    return text;
}

std::optional<QByteArray> textAt(const QByteArray &base, const Log &log, int k)
{
    // The test runs a CRC over the whole base on each call, which counts when many entries are
    // asked for one by one; applyChange goes from text to text without it.
    if (k < 0 || size_t(k) >= log.entries.size() || !isBaseOf(base, log))
        return std::nullopt;
    // The entries the text is made through, from the base on.
    std::vector<int> way;
    // Walks back to entry 0, which is the base itself and is not listed. If entry 5 has the text
    // of entry 2, the way is 5, 2, 1: entries 3 and 4 are skipped, and the changes are then made
    // in the order 1, 2, 5.
    for (int at = k; at > 0;) {
        way.push_back(at);
        const Entry &entry = log.entries[size_t(at)];
        at = entry.text == Entry::Text::SameAs ? entry.sameAs : at - 1;
    }
    std::optional<QByteArray> text = base;
    for (auto at = way.rbegin(); at != way.rend() && text; ++at)
        text = changed(*text, log.entries[size_t(*at)]);
    // Sizes on the way are not compared, only that of the entry asked for.
    if (!text || !holds(*text, log.entries[size_t(k)]))
        return std::nullopt;
    return text;
}

} // namespace store::packs
