#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// How a note's revisions are packed: one pack holds a run of revisions of one note, the oldest one's text whole
// (the base, compressed once) and a log (compressed anew as it grows) with each revision's time, machine, title,
// looks and place, written only where they differ from the revision before, and its text as the stretch that
// differs from the text of the revision before (or a reference to an earlier revision that held the same text).
// Both are zstd frames (without the format's magic number, which every one of them would repeat), compressed with
// a dictionary trained on the file's own texts when it has one: a note of a few kilobytes and its ten revisions
// then cost about a quarter of its text. One CRC-32 in the log covers the base and the log together.
namespace store::packs {

// The longest text a revision holds (what a note can hold), and the most revisions of a pack.
constexpr qint64 maxTextSize = qint64(1) << 30;
constexpr int maxEntries = 4096;

// A trained dictionary, digested for compressing and decompressing.
class Dictionary;
using DictionaryRef = std::shared_ptr<const Dictionary>;
// Digested once for all connections of the program; nothing for bytes that are no dictionary.
DictionaryRef dictionaryOf(const QByteArray &bytes);
// A dictionary trained on samples of the file's texts; empty when they are too few or too alike to make one.
QByteArray trainDictionary(const std::vector<QByteArray> &samples);

// quick: at the fastest level that still packs well (for work that packs many texts at once).
QByteArray compress(QByteArrayView raw, const Dictionary *dictionary, bool quick = false);
// Nothing when the frame is damaged, needs another dictionary or holds more than limit bytes (memory is only set
// aside as the bytes come out, whatever the frame claims).
std::optional<QByteArray> decompress(QByteArrayView frame, const Dictionary *dictionary, qint64 limit);

struct Entry
{
    // Seconds of the local time it was made at, counted as if that time were UTC.
    qint64 time = 0;
    QString machine;
    QString title;
    std::array<int, 6> looks{};
    QString fontName;
    qint64 parent = 0;
    qint64 after = 0;
    QString name;
    qint64 size = 0;
    // The text: the pack's base (the first entry), the text of the entry before, an earlier entry's (sameAs), or
    // the entry before's with its bytes between prefix and suffix replaced by middle.
    enum class Text { Base, Same, SameAs, Changed };
    Text text = Text::Base;
    int sameAs = -1;
    qint64 prefix = 0;
    qint64 suffix = 0;
    QByteArray middle;
};

struct Log
{
    qint64 baseSize = 0;
    // The base's CRC-32, which the log needs to be written. A log read holds the CRC-32 of its base and the rest
    // of the log together (checksum), and the part of the rest (found when read).
    quint32 baseChecksum = 0;
    quint32 checksum = 0;
    quint32 restChecksum = 0;
    qint64 restSize = 0;
    std::vector<Entry> entries;
};

QByteArray encodeLog(const Log &log);
// Nothing when the bytes are no log: every entry's sizes and references are checked against the ones before.
std::optional<Log> decodeLog(QByteArrayView bytes);

quint32 checksumOf(QByteArrayView text);
// Whether the base is the one the log was written with; checksum, when given, takes the base's own.
bool isBaseOf(const QByteArray &base, const Log &log, quint32 *checksum = nullptr);

// Sets how entry (appended after previous, whose text is previousText) holds text: the same, or the stretch
// that differs. Its size is set too.
void describeText(Entry &entry, QByteArrayView previousText, QByteArrayView text);

// The text of an entry that follows one holding previous (a base, the same or a changed text; not an earlier
// entry's); nothing when the entry does not fit.
std::optional<QByteArray> applyChange(const QByteArray &previous, const Entry &entry);

// The text of entry k, from the base text; nothing when an entry on its way does not fit.
std::optional<QByteArray> textAt(const QByteArray &base, const Log &log, int k);

} // namespace store::packs
