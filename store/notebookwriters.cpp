// The notebook beside other writers of its file: their commits read in before any write, the other machine's file
// taken at the path with this window's changes merged into it, and a sync tool's conflicting copy merged into place.
#include "store/notebook.h"

#include "base/peakmemory.h"
#include "store/mergesteps.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

#include <set>
#include <unordered_map>

namespace store {

namespace {

using Stamps = std::unordered_map<qint64, std::pair<QString, QString>>;

// The notes as an outline held them, without their stamps.
std::vector<SideNote> sideNotesOf(const std::vector<NoteState> &notes)
{
    std::vector<SideNote> sides;
    sides.reserve(notes.size());
    for (const NoteState &note : notes)
        sides.push_back({note.id, note.parent == NoteState::noNote ? 0 : note.parent, note.after, note.title,
                         note.text, {}, note.looks, note.fontName});
    return sides;
}

// The notes with rows, in outline order, without their stamps.
std::vector<SideNote> sideNotesOf(const OutlineModel &model)
{
    std::vector<SideNote> notes;
    notes.reserve(size_t(model.count()));
    for (int p = 0; p < model.count(); ++p) {
        if (model.record(p).hasRow)
            notes.push_back(sideNoteOf(model, p));
    }
    return notes;
}

// Date_C and Date_M of every note by ID, on the file's open connection; empty when they could not be read.
Stamps allStamps(NoteFile &file)
{
    Stamps stamps;
    if (!file.readStamps([&](qint64 id, QString created, QString modified) {
            stamps.emplace(id, std::pair(std::move(created), std::move(modified)));
        }))
        stamps.clear();
    return stamps;
}

// Date_C and Date_M of the notes of those IDs in the file: asked note by note when they are few.
Stamps stampsOf(NoteFile &file, const std::vector<qint64> &ids)
{
    Stamps stamps;
    if (ids.empty() || !file.connect())
        return stamps;
    if (ids.size() > 2000) {
        stamps = allStamps(file);
    } else {
        for (const qint64 id : ids) {
            NoteRecord record;
            std::pair<QString, QString> stamp;
            if (file.readNote(id, record, &stamp) == NoteFile::Found::Row)
                stamps.emplace(id, std::move(stamp));
        }
    }
    file.close();
    return stamps;
}

void takeStamps(std::vector<SideNote> &notes, const Stamps &stamps)
{
    for (SideNote &note : notes) {
        const auto stamp = stamps.find(note.id);
        if (stamp != stamps.end())
            std::tie(note.created, note.modified) = stamp->second;
    }
}


// Whether the revisions hold this version of the note.
bool holds(KeptVersions &versions, const SideNote &note)
{
    return versions.holds(note.id, note.title, note.text);
}

// What came from the other machine: its notes that differ from what this window last read of them (their
// contents, looks or parents), the notes it made, and the notes it removed that this window still had.
void tellCameIn(const std::vector<SideNote> &ours, const std::vector<SideNote> &theirs, const OwnChanges &own,
                ReloadOutcome &outcome)
{
    const NotesById oursById(ours);
    const NotesById theirsById(theirs);
    QStringList changed, added, removed;
    for (const SideNote &note : theirs) {
        const MergeBase base = own.baseOf(note.id, oursById.find(note.id));
        if (base.kind != MergeBase::Kind::Known)
            added << note.title;
        else if (!base.note.sameContent(note) || !base.note.sameLooks(note) || base.note.parent != note.parent)
            changed << note.title;
    }
    for (const SideNote &note : ours) {
        if (!theirsById.find(note.id) && own.baseOf(note.id, &note).kind == MergeBase::Kind::Known)
            removed << note.title;
    }
    if (changed.isEmpty() && added.isEmpty() && removed.isEmpty())
        return;
    outcome.cameIn = QCoreApplication::translate("Notebook", "From another machine: %1 notes changed, %2 added")
                         .arg(changed.size())
                         .arg(added.size());
    if (!removed.isEmpty())
        outcome.cameIn += QCoreApplication::translate("Notebook", ", %1 deleted").arg(removed.size());
    QStringList lines;
    for (const auto &[name, titles] : {std::pair(QCoreApplication::translate("Notebook", "Changed: "), changed),
                                       std::pair(QCoreApplication::translate("Notebook", "Added: "), added),
                                       std::pair(QCoreApplication::translate("Notebook", "Deleted: "), removed)}) {
        if (!titles.isEmpty())
            lines << name + titles.join(QStringLiteral(", "));
    }
    outcome.cameInList = lines.join(u'\n');
}

} // namespace

bool Notebook::pathHoldsAnotherFile() const
{
    const std::optional<FileIdentity> loaded = m_file.loadedIdentity();
    const std::optional<FileIdentity> now = fileIdentity(path());
    return loaded && now && *now != *loaded;
}

void Notebook::finishOrderAlone()
{
    // The window is told nothing of a read in made on the way out.
    const CatchUpHooks hooks = std::exchange(m_catchUpHooks, {});
    finishOrder();
    m_catchUpHooks = hooks;
}

bool Notebook::catchUp(int *first, int *second)
{
    if (!m_file.changedByOthers())
        return false;
    const quint32 serials[] = {first ? serialAt(*first) : 0, second ? serialAt(*second) : 0};
    const int selected = m_catchUpHooks.before ? m_catchUpHooks.before() : positionOfSerial(m_storedSelection);
    const ReloadOutcome outcome = reload(selected);
    if (first)
        *first = serials[0] ? positionOfSerial(serials[0]) : -1;
    if (second)
        *second = serials[1] ? positionOfSerial(serials[1]) : -1;
    if (m_catchUpHooks.after)
        m_catchUpHooks.after(outcome);
    return true;
}

ReloadOutcome Notebook::reload(int selected)
{
    m_reader.dropBackgroundRead();
    const ReloadOutcome outcome = m_reader.reread(selected, true);
    m_noteHistory.keepReplaced(m_reader.takeReplaced(), RevisionReason::OtherWriter);
    return outcome;
}

std::optional<ReloadOutcome> Notebook::finishReloadInBackground(int selected)
{
    const std::optional<ReloadOutcome> outcome = m_reader.finishInBackground(selected);
    m_noteHistory.keepReplaced(m_reader.takeReplaced(), RevisionReason::OtherWriter);
    return outcome;
}

std::unordered_map<qint64, std::pair<QString, QString>> Notebook::stamps()
{
    if (!m_file.connect())
        return {};
    Stamps stamps = allStamps(m_file);
    m_file.close();
    return stamps;
}

Notebook::MergeOutcome Notebook::runMerge(std::vector<MergeAction> actions, const QDateTime &now,
                                          std::unordered_map<qint64, RowValues> rows)
{
    MergeOutcome outcome;
    if (actions.empty()) {
        outcome.ok = true;
        return outcome;
    }
    MergeSteps steps(std::move(actions), m_model, m_editor, m_file, now, std::move(rows));
    HistoryStep step;
    step.kind = HistoryStep::Kind::Merge;
    m_noteHistory.beginRun(now);
    const OutlineEditor::Ran ran = m_editor.runBuilt(step, [&steps] { return steps.next(); }, m_storedSelection);
    m_noteHistory.endRun();
    m_archiveFailed = ran.archiveFailed;
    if (!ran.statements.ok) {
        // The outline shows what the file holds when the changes had begun on it.
        if (ran.applied > 0)
            m_reader.reread(positionOfSerial(m_storedSelection), false);
        return outcome;
    }
    outcome.ok = true;
    outcome.added = steps.added();
    outcome.changed = steps.changed();
    if (step.changes.empty())
        return outcome;
    const Change &first = step.changes.front();
    step.serial = first.type == Change::Type::Insert ? first.run.notes.front().serial : first.serial;
    pushStep(std::move(step));
    return outcome;
}

std::optional<ReloadOutcome> Notebook::followFileAtPath(int selected)
{
    if (!pathHoldsAnotherFile())
        return std::nullopt;
    m_reader.dropBackgroundRead();
    // What this window changed since it last read the file.
    const OwnChanges own = m_editor.ownChanges();
    // The order the old file held is no guide to the new one: its places are read from it.
    m_order.forget();
    // What this window had (the notes of the file it wrote), as the read anew hands them on.
    std::vector<NoteState> held;
    ReloadOutcome outcome = m_reader.reread(selected, true, nullptr, &held);
    std::vector<SideNote> ours = sideNotesOf(held);
    held = {};
    for (SideNote &note : ours)
        note.modified = own.stampOf(note.id);
    // A version of this window's that the other machine's history holds is one both had: what it did since wins. Read
    // before this window keeps anything there.
    KeptVersions theirsKept;
    if (m_file.connect()) {
        theirsKept = KeptVersions(m_file.path(), NoteRevisions(m_file.connection()).versionsKept());
        m_file.close();
    }
    // What this window had of the notes the other machine changed goes into their histories, in the file followed.
    m_noteHistory.keepReplaced(m_reader.takeReplaced(), RevisionReason::OtherWriter);
    // Only the notes this window changed can be changed on both sides: their stamps decide which version stays.
    std::vector<SideNote> theirs = sideNotesOf(m_model);
    takeStamps(theirs, stampsOf(m_file, own.ids()));
    tellCameIn(ours, theirs, own, outcome);
    // What this window changed that the other machine's version lacks goes into it, each note against what the
    // window last read.
    const NotesById oursById(ours);
    const auto baseOf = [&](qint64 id) {
        const SideNote *had = oursById.find(id);
        if (had && holds(theirsKept, *had))
            return MergeBase{MergeBase::Kind::Known, *had};
        return own.baseOf(id, had);
    };
    const quint32 kept = serialAt(outcome.selected);
    runMerge(planMerge(theirs, ours, baseOf), m_clock());
    outcome.selected = kept ? positionOfSerial(kept) : -1;
    return outcome;
}

std::optional<Notebook::MergeOutcome> Notebook::mergeCopy(const QString &copyPath, const QDateTime &now,
                                                          bool planOnly)
{
    catchUp();
    NoteFile copy;
    copy.setPath(copyPath);
    // The copy as an outline of its own, for its notes' places; its notes that hold what this window's hold share
    // it, so a copy costs memory for what differs only. Gone once its notes are taken as one side of the merge.
    std::vector<SideNote> theirs;
    KeptVersions theirsKept;
    {
        LoadedRows rows;
        TextArena texts;
        bool copyRead = false;
        {
            const KnownContents held = m_reader.heldContents();
            copyRead = copy.readAllNotes(rows, &texts, &held) && copy.connect();
        }
        if (copyRead)
            theirsKept = KeptVersions(copyPath, NoteRevisions(copy.connection()).versionsKept());
        copy.close();
        // A copy whose notes cannot be told apart by their IDs is no version of these notes to merge by them.
        std::vector<qint64> ids;
        ids.reserve(rows.size());
        for (size_t k = 0; copyRead && k < rows.size(); ++k) {
            if (rows[k].oddId)
                return std::nullopt;
            ids.push_back(rows[k].ID);
        }
        std::sort(ids.begin(), ids.end());
        if (!copyRead || std::adjacent_find(ids.begin(), ids.end()) != ids.end() || !m_file.connect())
            return std::nullopt;
        // Its notes are found by position alone: they need no serials.
        OutlineModel copyModel;
        copyModel.appendRecords(std::move(rows));
        theirs = sideNotesOf(copyModel);
    }
    // The copy's outline went: its memory goes back before this window's side is made.
    base::giveBackFreedMemory();
    KeptVersions oursKept(m_file.path(), NoteRevisions(m_file.connection()).versionsKept());
    m_file.close();
    std::vector<SideNote> ours = sideNotesOf(m_model);
    const NotesById oursById(ours);
    const NotesById theirsById(theirs);
    // The stamps tell notes apart that share an ID, and which version stays: asked only where the texts differ.
    std::vector<qint64> differing;
    for (const SideNote &note : theirs) {
        const SideNote *here = oursById.find(note.id);
        if (here && !here->sameContent(note))
            differing.push_back(note.id);
    }
    takeStamps(ours, stampsOf(m_file, differing));
    takeStamps(theirs, stampsOf(copy, differing));
    // The newest version both files know: one side's among the other side's revisions.
    const auto baseOf = [&](qint64 id) -> MergeBase {
        const SideNote *here = oursById.find(id);
        const SideNote *there = theirsById.find(id);
        if (here && there && here->created != there->created)
            return {MergeBase::Kind::Absent, {}};
        if (there && holds(oursKept, *there))
            return {MergeBase::Kind::Known, *there};
        if (here && holds(theirsKept, *here))
            return {MergeBase::Kind::Known, *here};
        return {};
    };
    std::vector<MergeAction> actions = planMerge(ours, theirs, baseOf);
    MergeOutcome counted;
    std::set<qint64> changedNotes;
    for (const MergeAction &action : actions) {
        const bool made = action.type == MergeAction::Type::Add || action.type == MergeAction::Type::AddConflict;
        counted.additions += made ? 1 : 0;
        counted.removals += action.type == MergeAction::Type::Remove ? 1 : 0;
        if (!made && action.type != MergeAction::Type::Remove)
            changedNotes.insert(action.id);
    }
    counted.changes = int(changedNotes.size());
    if (planOnly) {
        counted.ok = true;
        return counted;
    }
    // The notes the copy brings are made of its rows, every column as it holds it.
    std::unordered_map<qint64, RowValues> brought;
    if (copy.connect()) {
        for (const MergeAction &action : actions) {
            if (action.type != MergeAction::Type::Add || !theirsById.find(action.note.id))
                continue;
            if (std::optional<RowValues> row = copy.readRow(action.note.id))
                brought.emplace(action.note.id, std::move(*row));
        }
        copy.close();
    }
    MergeOutcome merged = runMerge(std::move(actions), now, std::move(brought));
    merged.additions = counted.additions;
    merged.changes = counted.changes;
    merged.removals = counted.removals;
    return merged;
}

} // namespace store
