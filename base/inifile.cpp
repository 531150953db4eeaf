#include "base/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace {
const QByteArray byteOrderMark("\xEF\xBB\xBF");
const QByteArray lineEnd("\r\n");

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

bool sameName(const QString &a, const QString &b)
{
    // Only ASCII letters compare without case, as the file's readers elsewhere expect.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}
} // namespace

bool IniFile::load(const QString &path)
{
    m_lines.clear();
    // Only a regular file is a settings file: a FIFO would block for ever, a device read without end.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    m_lines.clear();
    const QString text = bytes.startsWith(byteOrderMark) ? QString::fromUtf8(bytes.mid(byteOrderMark.size()))
                                                         : QString::fromLatin1(bytes);
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        QString line = text.mid(pos, end - pos);
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++pos;

        qsizetype start = 0;
        while (start < line.size() && isBlank(line[start]))
            ++start;
        if (start == line.size())
            continue;
        line = line.mid(start);
        if (line[0] == u';') {
            QString comment = line.mid(1);
            if (comment.startsWith(u' '))
                comment.remove(0, 1);
            m_lines.push_back({Kind::Comment, comment, {}});
        } else if (line[0] == u'[') {
            const qsizetype close = line.indexOf(u']');
            m_lines.push_back({Kind::Group, line.mid(1, close < 0 ? -1 : close - 1), {}});
        } else {
            const qsizetype eq = line.indexOf(u'=');
            QString key = eq < 0 ? line : line.left(eq);
            while (!key.isEmpty() && isBlank(key.back()))
                key.chop(1);
            QString value;
            if (eq >= 0) {
                qsizetype v = eq + 1;
                while (v < line.size() && isBlank(line[v]))
                    ++v;
                value = line.mid(v);
            }
            m_lines.push_back({Kind::Entry, key, value});
        }
    }
}

int IniFile::findGroup(const QString &group) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Group && sameName(m_lines[i].name, group))
            return int(i);
    }
    return -1;
}

int IniFile::findKey(int groupLine, const QString &key) const
{
    for (size_t i = size_t(groupLine) + 1; i < m_lines.size() && m_lines[i].kind != Kind::Group; ++i) {
        if (m_lines[i].kind == Kind::Entry && sameName(m_lines[i].name, key))
            return int(i);
    }
    return -1;
}

QString IniFile::readText(const QString &group, const QString &key, const QString &fallback) const
{
    const int g = findGroup(group);
    const int k = g < 0 ? -1 : findKey(g, key);
    return k < 0 ? fallback : trimBlanks(m_lines[size_t(k)].value);
}

qint64 IniFile::readInt(const QString &group, const QString &key, qint64 fallback) const
{
    const int g = findGroup(group);
    const int k = g < 0 ? -1 : findKey(g, key);
    return k < 0 ? fallback : parseInt(m_lines[size_t(k)].value);
}

qint64 IniFile::parseInt(const QString &value)
{
    qsizetype i = 0;
    while (i < value.size() && isBlank(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) {
        negative = value[i] == u'-';
        ++i;
    }
    // Digits past what 64 bits hold saturate rather than wrap around.
    quint64 magnitude = 0;
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        const quint64 digit = value[i].unicode() - u'0';
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (negative)
        return magnitude >= limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude);
    return qint64(magnitude);
}

void IniFile::writeText(const QString &group, const QString &key, const QString &value)
{
    int g = findGroup(group);
    if (g < 0) {
        addGroup(group);
        g = int(m_lines.size()) - 1;
    }
    const int k = findKey(g, key);
    if (k >= 0) {
        m_lines[size_t(k)].name = key;
        m_lines[size_t(k)].value = value;
        return;
    }
    size_t end = size_t(g) + 1;
    while (end < m_lines.size() && m_lines[end].kind != Kind::Group)
        ++end;
    m_lines.insert(m_lines.begin() + qsizetype(end), Line{Kind::Entry, key, value});
}

void IniFile::addComment(const QString &text)
{
    m_lines.push_back({Kind::Comment, text, {}});
}

void IniFile::addGroup(const QString &group)
{
    m_lines.push_back({Kind::Group, group, {}});
}

QByteArray IniFile::serialize(bool groupSeparation) const
{
    QString text;
    bool firstGroup = true;
    for (const Line &line : m_lines) {
        switch (line.kind) {
        case Kind::Comment: text += u"; " + line.name; break;
        case Kind::Group:
            if (groupSeparation && !firstGroup)
                text += u"\r\n";
            firstGroup = false;
            text += u'[' + line.name + u']';
            break;
        case Kind::Entry: text += line.name + u" = " + line.value; break;
        }
        text += u"\r\n";
    }
    return byteOrderMark + lineEnd + text.toUtf8();
}

bool IniFile::save(const QString &path, bool groupSeparation) const
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    // Written whole beside the old file and renamed over it, so a failed write (a full disk) leaves the
    // old file as it was. The new file keeps the old one's permissions; a read-only file is not replaced,
    // a link is written through to its target, and only in a folder that takes no new files is the
    // file rewritten in place.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = serialize(groupSeparation);
    // The toolkit's commit renames the new file over the old one even when writing out its buffer failed
    // (a full disk): what is still buffered is written and checked here first.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
