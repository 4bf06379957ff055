#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

namespace norva::test {

// Records every message and question, and answers questions from a queue (an empty queue answers "no").
class ScriptedPrompt final : public Prompt {
public:
    struct Entry {
        enum Kind { Inform, Ask, AskDefaultNo } kind;
        QString text;
        QString title;
    };

    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;
    bool askDefaultNo(const QString &text, const QString &title) override;

    void queueAnswers(std::initializer_list<bool> answers);
    // Runs while a question waits for its answer: what the program holds while the user decides.
    void whileAsking(std::function<void()> look) { m_whileAsking = std::move(look); }
    // Runs while any message or question is open.
    void whileShowing(std::function<void()> look) { m_whileShowing = std::move(look); }
    QStringList texts() const;
    const QList<Entry> &entries() const { return m_entries; }
    void clear()
    {
        m_entries.clear();
        m_answers.clear();
        m_whileAsking = {};
        m_whileShowing = {};
    }

private:
    bool answer();
    void shown() const;

    QList<Entry> m_entries;
    std::function<void()> m_whileAsking;
    std::function<void()> m_whileShowing;
    QQueue<bool> m_answers;
};

}  // namespace norva::test
