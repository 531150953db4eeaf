#pragma once

#include <QString>

// Every statement the program runs against a note file, kept in one place.
// Texts are part of the file format and of the status behaviour; change none of them lightly.
namespace store::sql {

inline const QString createNotesTable = QStringLiteral(
    "CREATE TABLE Notes (ID          INTEGER PRIMARY KEY AUTOINCREMENT,Title       TEXT,Level_V     INTEGER,"
    "Level_H     INTEGER,Date_C      TEXT,Date_M      TEXT,Color_FG    INTEGER,Color_BG    INTEGER,"
    "Expanded    INTEGER,Locked      INTEGER,Password    TEXT,Full_Text   TEXT,Color_Title INTEGER,"
    "Icon_Number INTEGER,Font_Type   INTEGER,Font_Name   TEXT,Font_Size   INTEGER,Word_Wrap   INTEGER,"
    "Image_BG    TEXT,Resume      TEXT,KeyWord     TEXT);");
inline const QString selectAllNotes = QStringLiteral("SELECT * FROM Notes ORDER BY Level_V");
// The stored order alone, then every row as the table holds it: the engine then sorts small keys only
// instead of every note's text, and reads the texts in one pass. Both run in one read transaction.
inline const QString beginRead = QStringLiteral("BEGIN");
inline const QString selectNotesInTable = QStringLiteral("SELECT * FROM Notes");
inline const QString endRead = QStringLiteral("COMMIT");
inline const QString selectNoteById = QStringLiteral("SELECT * FROM Notes WHERE ID = ?");
// What a save compares before it writes: the text and stamp the row holds now.
inline const QString selectTextAndStamp = QStringLiteral("SELECT Full_Text, Date_M FROM Notes WHERE ID = ?");
// Every note's identity and content, to compare two files note by note.
inline const QString selectStamps = QStringLiteral("SELECT ID, Date_C, Date_M FROM Notes");
inline const QString updateNotePage = QStringLiteral(
    "UPDATE Notes SET Title=?, Level_V=?, Level_H=?, Date_M=?, Full_Text=?, Color_FG=?, Color_BG=? WHERE ID=?");
inline const QString insertNote =
    QStringLiteral("INSERT INTO Notes (Title, Level_V, Level_H, Date_C, Full_Text) VALUES (?, ?, ?, ?, ?);");
inline const QString updateNoteFont =
    QStringLiteral("UPDATE Notes SET Font_Name=?, Font_Type=?, Font_Size=? WHERE ID=?");
inline const QString begin = QStringLiteral("BEGIN IMMEDIATE");
inline const QString updateOutlinePlace =
    QStringLiteral("UPDATE Notes SET Level_V=?, Level_H=?, Expanded=? WHERE ID=?");
inline const QString commit = QStringLiteral("COMMIT");
inline const QString rollback = QStringLiteral("ROLLBACK");
inline const QString deleteNote = QStringLiteral("DELETE FROM Notes WHERE ID = ?");

// The two statements that carry their numbers in the text; only integers are ever joined in.
inline QString updateTitleColor(int color, qint64 noteId)
{
    return QStringLiteral("UPDATE Notes SET Color_Title=") + QString::number(color) + QStringLiteral(" WHERE ID=") +
           QString::number(noteId);
}

inline QString updateIconNumber(int icon, qint64 noteId)
{
    return QStringLiteral("UPDATE Notes SET Icon_Number = ") + QString::number(icon) + QStringLiteral(" WHERE ID = ") +
           QString::number(noteId);
}

} // namespace store::sql
