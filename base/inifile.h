#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The settings file's INI text: read with the program's lenient rules, written back whole
// as UTF-8 with a byte-order mark and CR LF line ends, comments and unknown lines kept in place.
class IniFile
{
public:
    // Reads the file; false when it cannot be opened for reading (the content is then empty).
    bool load(const QString &path);
    void parse(const QByteArray &bytes);

    QString readText(const QString &group, const QString &key, const QString &fallback) const;
    qint64 readInt(const QString &group, const QString &key, qint64 fallback) const;

    void writeText(const QString &group, const QString &key, const QString &value);
    void writeInt(const QString &group, const QString &key, qint64 value)
    {
        writeText(group, key, QString::number(value));
    }
    void addComment(const QString &text);
    void addGroup(const QString &group);

    // The whole file; group separation puts an empty line before every group header but the first.
    QByteArray serialize(bool groupSeparation = false) const;
    bool save(const QString &path, bool groupSeparation = false) const;

    static qint64 parseInt(const QString &value);

private:
    enum class Kind { Comment, Group, Entry };
    struct Line
    {
        Kind kind;
        QString name;  // comment text, group name or key
        QString value; // entry value as it stands after the "="
    };

    // Index of the first header of the group, or -1.
    int findGroup(const QString &group) const;
    // Index of the key's line inside the group starting at groupLine, or -1.
    int findKey(int groupLine, const QString &key) const;

    std::vector<Line> m_lines;
};
