/*
 * Lets tests run code that opens dialogs or links without a user. A test queues answers in the
 * order the dialogs will come; each dialog adds its line to the log, then takes the front answer
 * if its type fits. The log line has to come first, because a missing answer is marked by
 * extending the last line. Links are collected in a list.
 */
#pragma once

#include "app/desktop.h"
#include "page/prompts.h"

#include <QStringList>

#include <deque>
#include <variant>

// Answers the program's dialogs from a queue and logs every one of them as "kind|title|text".
// A dialog with no answer queued is logged with "UNANSWERED" and dismissed.
class ScriptedPrompts : public Prompts
{
public:
    using Answer = std::variant<bool, QString, QColor, QFont, std::nullopt_t>;

    // The buttons of the last message box.
    Buttons lastButtons = Buttons::Ok;

    void answer(const Answer &value) { m_answers.push_back(value); }
    // False for both kinds of mismatch: an answer left over because its dialog did not come, and a
    // dialog that found no fitting answer.
    bool allAnswered() const { return m_answers.empty() && !log.join(u'\n').contains(QStringLiteral("UNANSWERED")); }

    bool message(const QString &title, const QString &text, Buttons buttons, Icon) override
    {
        log << QStringLiteral("message|") + title + u'|' + text;
        lastButtons = buttons;
        // A bool at the front is taken even by an OK box. With a single true queued for a
        // question, an OK box shown before it uses that up and the question is logged as
        // UNANSWERED.
        if (buttons == Buttons::Ok && (m_answers.empty() || !std::holds_alternative<bool>(m_answers.front())))
            return true; // an OK box needs no answer
        return take<bool>(false);
    }
    // Answered with a bool, or with std::nullopt for a dismissed box.
    std::optional<bool> question(const QString &title, const QString &text) override
    {
        log << QStringLiteral("question|") + title + u'|' + text;
        if (!m_answers.empty() && std::holds_alternative<std::nullopt_t>(m_answers.front())) {
            m_answers.pop_front();
            return std::nullopt;
        }
        return take<bool>(false);
    }
    QString askText(const QString &title, const QString &prompt, const QString &preset) override
    {
        log << QStringLiteral("ask|") + title + u'|' + prompt + u'|' + preset;
        // A cancelled dialog is queued as an empty QString; std::nullopt does not fit here and
        // would be marked UNANSWERED.
        return take<QString>(QString());
    }
    QString openFileName(const QString &filters) override
    {
        log << QStringLiteral("open|") + filters;
        return take<QString>(QString());
    }
    QString saveFileName(const QString &filters) override
    {
        log << QStringLiteral("save|") + filters;
        return take<QString>(QString());
    }
    QString folderName(const QString &title) override
    {
        log << QStringLiteral("folder|") + title;
        return take<QString>(QString());
    }
    std::optional<QColor> pickColor(const QColor &initial) override
    {
        log << QStringLiteral("color|") + initial.name();
        return takeOptional<QColor>();
    }
    std::optional<QFont> pickFont(const QFont &initial) override
    {
        log << QStringLiteral("font|") + initial.family();
        return takeOptional<QFont>();
    }

    QStringList log;

private:
    template <typename T> T take(const T &dismissed)
    {
        // An answer of another type stays at the front, so it can leave later dialogs unanswered
        // too.
        if (m_answers.empty() || !std::holds_alternative<T>(m_answers.front())) {
            log.last() += QStringLiteral("|UNANSWERED");
            return dismissed;
        }
        T value = std::get<T>(m_answers.front());
        m_answers.pop_front();
        return value;
    }
    template <typename T> std::optional<T> takeOptional()
    {
        // Both early returns give std::nullopt and only the log tells them apart: a queued
        // std::nullopt is a scripted dismissal and adds no mark.
        if (!m_answers.empty() && std::holds_alternative<std::nullopt_t>(m_answers.front())) {
            m_answers.pop_front();
            return std::nullopt;
        }
        if (m_answers.empty() || !std::holds_alternative<T>(m_answers.front())) {
            log.last() += QStringLiteral("|UNANSWERED");
            return std::nullopt;
        }
        T value = std::get<T>(m_answers.front());
        m_answers.pop_front();
        return value;
    }

    std::deque<Answer> m_answers;
};

// Records what the program hands to the desktop instead of opening it.
class RecordingDesktop : public Desktop
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};
