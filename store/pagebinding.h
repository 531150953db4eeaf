#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace store {

// The page's binding to one note: which note it belongs to (by serial, 0: none), whether it holds edits of its
// own, and what a save of it compares the note's row with.
struct PageBinding
{
    quint32 serial = 0;
    bool modified = false;
    // The ID of the note the pending edits belong to.
    qint64 pendingNote = 0;
    int textColor = 0;
    int backColor = 0;
    // Recovered text put back on the page: what its edits are laid over until it is saved or shows a note anew.
    std::optional<QByteArray> recoveredBase;
    // The note's Date_M as the page was shown it or last saved it; with its record's text, what a save finds in
    // the row unless another writer changed it. Nothing: not known, no look.
    std::optional<QString> stamp;

    // The page belongs to no note any more; its edits, if any, are dropped.
    void release()
    {
        serial = 0;
        modified = false;
        recoveredBase.reset();
        stamp.reset();
    }
};

} // namespace store
