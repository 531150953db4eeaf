#pragma once

#include "store/notefile.h"
#include "store/outcome.h"
#include "store/outlinemodel.h"

#include <optional>
#include <utility>
#include <vector>

// What the file holds of each row's place (Level_V, Level_H, Expanded) and how the outline's order gets there:
// whole, a few rows at their whole places, or, when a command would move the places of many rows, only the rows
// it changed at places between their neighbours' (fractions where need be), the rest a part at a time later.
namespace store {

// A row as the quick store sees it: whether it has a row, what the file holds of its place, and whether its level
// or state differs from the outline's.
struct StoredPlace
{
    bool hasRow = false;
    bool known = false;
    double place = 0;
    bool restated = false;
};

// What a quick store writes: each row at its place (outline position, place), in outline order; whether the file
// still lacks the whole places 0..n-1 afterwards.
struct QuickOrder
{
    std::vector<std::pair<int, double>> writes;
    bool pending = false;
};

// Rows whose known places rise along the outline keep them; the others, a run at a time, go between the places of
// the kept rows around them (whole places where the gap has room, fractions otherwise; where a gap has no room
// left, the run takes in the kept rows above it until there is). Nothing when no row keeps its place: the whole
// order is written then.
std::optional<QuickOrder> planQuickOrder(const std::vector<StoredPlace> &rows);

class OrderStore
{
public:
    OrderStore(OutlineModel &model, NoteFile &file) : m_model(model), m_file(file) {}

    // The file does not hold the places 0..n-1 yet (a quick store left fractions or gaps).
    bool pending() const { return m_pending; }
    // How many misplaced rows make a command store only its own rows (tests make it small).
    void setQuickFrom(int rows) { m_quickFrom = rows; }
    // Writes the outline places that differ from what the file holds, inside a transaction begun; the note at
    // selected is stored as selected.
    void write(int selected);
    // Up to rows rows at their whole places in a transaction of their own, in an order that keeps the file's
    // order right after every row; the whole order when what the file holds is not known.
    StatementOutcome step(int rows, int selected);
    // The rest of the order, step after step.
    StatementOutcome finish(int selected);
    // Whether the loaded rows leave places to store.
    void notePending();
    // What the file holds of every row's place is not known.
    void forget();
    // Whether every row now holds its place, level and state with the note at selected selected; a store before
    // the outline changes again looks at the selection's rows alone.
    void notePlacesKnown(bool known, int selected);
    // Where a row at position goes in the file now: its stored place, or one between its neighbours'.
    double placeFor(int position) const;
    // The level the file is to hold for the note at position: its own, or the file's while it is held deeper.
    int fileLevel(int position) const;

private:
    bool writeWhole(int selected);
    bool writePlaces(const std::vector<int> &positions, int selected);
    bool writeQuick(int selected);
    // The rows that differ, and whether so many are misplaced that only a quick store answers at once.
    std::pair<std::vector<int>, bool> differing(int selected) const;
    // What a step finds of the rows in one look at the outline: whether the file's place of one is not known, the
    // rows it writes (the ones too high from the top, else the ones too low from the bottom; rows at most) and how
    // many are not at their places (the look ends early once more than the step's rows are known to be).
    struct Due
    {
        bool unknown = false;
        std::vector<int> rows;
        qsizetype misplaced = 0;
        // False when the look ended once it had the rows and one more misplaced: misplaced counts only those seen.
        bool complete = true;
        int firstMisplaced = 0;
    };
    Due dueRows(int rows) const;

    OutlineModel &m_model;
    NoteFile &m_file;
    // Where the last step found the first misplaced row, and the outline's changes then.
    int m_scanFrom = 0;
    quint64 m_scanVersion = ~quint64(0);
    bool m_pending = false;
    int m_quickFrom = 512;
    // The model's count of changes when the rows last held their places (nothing when they may not), and the
    // selection they were stored with.
    std::optional<quint64> m_knownAt;
    int m_knownSelected = -1;
};

} // namespace store
