#include "store/history.h"

namespace store {

QString stepName(HistoryStep::Kind kind)
{
    switch (kind) {
    case HistoryStep::Kind::Add: return QStringLiteral("New Note");
    case HistoryStep::Kind::PutBack: return QStringLiteral("Put Back");
    case HistoryStep::Kind::Delete: return QStringLiteral("Delete Note");
    case HistoryStep::Kind::Move:
    case HistoryStep::Kind::Left: return QStringLiteral("Move");
    case HistoryStep::Kind::Drop: return QStringLiteral("Drag and Drop");
    case HistoryStep::Kind::Rename: return QStringLiteral("Rename Note");
    case HistoryStep::Kind::TitleColor: return QStringLiteral("Color of Title");
    case HistoryStep::Kind::Icon: return QStringLiteral("Change Icon");
    case HistoryStep::Kind::Font: return QStringLiteral("Font");
    case HistoryStep::Kind::Colors: return QStringLiteral("Colors");
    }
    return {};
}

void History::push(HistoryStep step)
{
    m_redo.clear();
    m_undo.push_back(std::move(step));
    if (m_undo.size() > limit)
        m_undo.pop_front();
}

void History::undone()
{
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
}

void History::redone()
{
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
}

} // namespace store
