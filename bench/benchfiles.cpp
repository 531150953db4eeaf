/*
 * Builds SQLite note files of a chosen size, filled with made-up notes, and keeps them in a cache
 * folder for later runs. noteFile names the file by its parameters and calls generate only when no
 * file of that name exists. generate goes through the outline once, drawing levels, titles, looks
 * and texts from one seeded generator. Each draw moves that generator on, so adding, dropping or
 * reordering one changes the values drawn after it.
 */
#include "benchfiles.h"

#include "store/statements.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cstdio>

namespace benchfiles {

namespace {

// A small deterministic generator, so every machine measures the same files.
struct Random
{
    quint64 state;
    // A linear congruential step, wrapping modulo 2^64. The shift keeps the top 31 bits, so the
    // result fits a non-negative int.
    quint32 next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(state >> 33);
    }
    // n must be above 0; results run from 0 to n - 1.
    int below(int n) { return int(next() % quint32(n)); }
};

const char *const words[] = {"café", "naïve",   "résumé",  "über",   "Ålesund", "crème",  "brûlée", "façade",
                             "note", "outline", "meeting", "garden", "budget",  "travel", "recipe", "project",
                             "idea", "señor",   "Zürich",  "déjà",   "vu",      "coöp",   "piñata", "fiancée",
                             "the",  "and",     "with",    "from",   "into",    "over",   "under",  "between",
                             "Cafe", "CAFÉ",    "élève",   "hôtel",  "forêt",   "noël",   "ça",     "où"};
constexpr int wordCount = int(sizeof(words) / sizeof(words[0]));

// Adds whole words until the text holds at least that many bytes, so it may run a few over; the 16
// spare bytes cover that.
std::string body(Random &random, int bytes)
{
    std::string text;
    text.reserve(size_t(bytes) + 16);
    int column = 0;
    while (int(text.size()) < bytes) {
        const char *word = words[random.below(wordCount)];
        text += word;
        // Counts UTF-8 bytes, not characters: "café" adds 5 + 1 = 6.
        column += int(strlen(word)) + 1;
        if (column > 70) {
            text += "\r\n";
            column = 0;
        } else {
            text += ' ';
        }
    }
    return text;
}

// A note's text as users' files hold them: mostly plain, 2 % HTML (one in ten of those large, with a table), and
// now and then a big one. html false makes the HTML notes plain: the same file otherwise.
std::string noteText(Random &random, int i, bool html)
{
    std::string text = body(random, 1400 + random.below(200));
    if (i > 0 && i % 25000 == 0)
        text += body(random, 1 << 20);
    // Note 0 returns before the draw, so it is always plain.
    if (i == 0 || random.below(50) != 0)
        return text;
    const bool large = random.below(10) == 0;
    // An HTML note's first line is the tag alone.
    std::string page = html ? "<HTML>\r\n<head><title>note</title></head><body><h1>Note</h1><p>" : "Note\r\n";
    page += text + (html ? "</p><table>" : "\r\n");
    // The rows are drawn whatever html says, so both variants use up the same numbers and the
    // notes that follow match. A large note gains at least 400 * 120 = 48,000 bytes.
    for (int row = 0; large && row < 400; ++row)
        page += (html ? "<tr><td>" : "") + body(random, 120) + (html ? "</td></tr>" : "\r\n");
    page += html ? "</table><p><b>end</b></p></body></HTML>" : "end";
    return page;
}

bool generate(const QString &path, int notes, bool html)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, store::sql::createNotesTable.toUtf8().constData(), nullptr, nullptr, nullptr);
    // One transaction for all rows; otherwise each insert would commit by itself, which is far
    // slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Notes (Title, Level_V, Level_H, Date_C, Date_M, Color_FG, Color_BG, Expanded, "
                       "Full_Text, Color_Title, Icon_Number) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    // The seed leaves html out, so both variants get the same outline and titles.
    Random random{quint64(notes) * 7919};
    int level = 0;
    int bigBranchLeft = 0;
    for (int i = 0; i < notes; ++i) {
        // Mostly shallow notes with some deep runs, and now and then one large branch of siblings.
        if (bigBranchLeft > 0) {
            --bigBranchLeft;
            level = 1;
        } else if (i > 0 && random.below(500) == 0) {
            // Of 10,000 notes, the next 200 become children of this one; under 50 notes this gives
            // 0 and no branch follows.
            bigBranchLeft = notes / 50;
            level = 0;
        } else {
            // A step of -1, 0 or +1 held within 0 to 5, so a note is at most one level deeper than
            // the one before.
            level = i == 0 ? 0 : std::min(5, std::max(0, level + random.below(3) - 1));
        }
        const std::string title = std::string(words[random.below(wordCount)]) + ' ' + std::to_string(i);
        const std::string text = noteText(random, i, html);
        // SQLite must copy this text, since the string is gone after each pass.
        sqlite3_bind_text(insert, 1, title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i);
        sqlite3_bind_int(insert, 3, level);
        sqlite3_bind_text(insert, 4, "20190404_153045", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, "20200101_120000", -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 6, random.below(4) == 0 ? 0x202020 : 0);
        sqlite3_bind_int(insert, 7, 0);
        sqlite3_bind_int(insert, 8, random.below(3) == 0 ? 2 : 8);
        sqlite3_bind_text(insert, 9, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 10, random.below(10) == 0 ? 255 : 0);
        sqlite3_bind_int(insert, 11, random.below(31));
        sqlite3_step(insert);
        // A reset keeps the old bindings, so each pass binds all eleven again.
        sqlite3_reset(insert);
    }
    // An unfinalized statement would make sqlite3_close refuse.
    sqlite3_finalize(insert);
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

QString cacheDir()
{
    // The environment variable, when set, replaces the default cache folder.
    QString dir = qEnvironmentVariable("QUILLORY_BENCH_CACHE");
    if (dir.isEmpty())
        dir =
            QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quillory-bench");
    QDir().mkpath(dir);
    return dir;
}

QString noteFile(int notes, bool html)
{
    // An existing file is reused by name alone, so a change to what generate writes needs a new
    // number after the v. 1000 notes give notes-1000-v4.sqlite, or notes-1000-v4-plain.sqlite
    // without HTML.
    const QString path =
        cacheDir() + QStringLiteral("/notes-%1-v4%2.sqlite").arg(notes).arg(html ? QString() : QStringLiteral("-plain"));
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "generating %d notes into %s\n", notes, qPrintable(path));
        if (!generate(path, notes, html))
            return {};
    }
    return path;
}

} // namespace benchfiles
