#pragma once

#include "store/notedatabase.h"
#include "store/statements.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

// Note files for tests, made through the program's own connection class.
namespace notefiles {

// Creates an empty file with the Notes table and runs the given SQL (statements separated by ";").
inline bool make(const QString &path, const QString &sql = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.close();
    store::NoteDatabase db;
    if (!db.open(path) || db.update(store::sql::createNotesTable) != 1)
        return false;
    return sql.isEmpty() || db.update(sql) == 1;
}

// One row per line: the values of the given column names, as SQL literals.
inline QString rows(const QString &columns, const QStringList &values)
{
    QString sql;
    for (const QString &value : values)
        sql += QStringLiteral("INSERT INTO Notes (") + columns + QStringLiteral(") VALUES (") + value +
               QStringLiteral(");");
    return sql;
}

// Runs statements on the file as another program would; true when all of them ran.
inline bool run(const QString &path, const QString &sql)
{
    store::NoteDatabase db;
    return db.open(path) && db.update(sql) == 1;
}

// Sets one note's text in the file, as another program would.
inline bool setText(const QString &path, int id, const QString &text)
{
    store::NoteDatabase db;
    if (!db.open(path))
        return false;
    db.setText(0, text);
    db.setInt(1, id);
    return db.update(QStringLiteral("UPDATE Notes SET Full_Text=? WHERE ID=?")) == 1;
}

// The rows as "ID:Title:Level_V:Level_H:Expanded" lines in ID order, so a failing compare shows the whole table.
inline QString dump(const QString &path,
                    const QString &columns = QStringLiteral("ID, Title, Level_V, Level_H, Expanded"))
{
    store::NoteDatabase db;
    if (!db.open(path) || !db.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Notes ORDER BY ID")))
        return QStringLiteral("<no table>");
    const int n = int(columns.count(u',')) + 1;
    QStringList lines;
    while (db.nextRow()) {
        QStringList cells;
        for (int c = 0; c < n; ++c)
            cells << db.textColumn(c);
        lines << cells.join(u':');
    }
    return lines.join(u'\n');
}

// Outline text "A(0) B(1)" as rows of "Title, Level_V, Level_H, Expanded", titles in order.
inline QStringList rowsOfOutline(const QString &outline)
{
    QStringList rows;
    int position = 0;
    for (const QString &entry : outline.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype open = entry.indexOf(u'(');
        rows << QStringLiteral("'%1', %2, %3, 8")
                    .arg(entry.left(open))
                    .arg(position++)
                    .arg(entry.mid(open + 1).chopped(1));
    }
    return rows;
}

// The outline as the file holds it: titles with levels in stored order.
inline QString storedOutline(const QString &file)
{
    store::NoteDatabase db;
    if (!db.open(file) || !db.query(QStringLiteral("SELECT Title, Level_H FROM Notes ORDER BY Level_V")))
        return {};
    QStringList items;
    while (db.nextRow())
        items << db.textColumn(0) + u'(' + QString::number(db.intColumn(1)) + u')';
    return items.join(u' ');
}

// Whether the stored places are 0 to n-1, one note each, and the IDs unique: what other programs rely on.
inline bool placesAreOneEach(const QString &file)
{
    store::NoteDatabase db;
    if (!db.open(file) || !db.query(QStringLiteral("SELECT Level_V, ID FROM Notes ORDER BY Level_V")))
        return false;
    QSet<qint64> ids;
    for (int place = 0; db.nextRow(); ++place) {
        if (db.intColumn(0) != place || ids.contains(db.int64Column(1)))
            return false;
        ids.insert(db.int64Column(1));
    }
    return true;
}

// One column (or expression) of the row with that title.
inline QString rowValue(const QString &file, const QString &column, const QString &title)
{
    store::NoteDatabase db;
    db.open(file);
    db.setText(0, title);
    if (!db.query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM Notes WHERE Title = ?")) || !db.nextRow())
        return QStringLiteral("<no row>");
    return db.textColumn(0);
}

} // namespace notefiles
