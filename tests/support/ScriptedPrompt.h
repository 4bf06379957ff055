#pragma once

#include "platform/Prompt.h"

#include <QList>
#include <QQueue>
#include <QStringList>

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
    QStringList texts() const;
    const QList<Entry> &entries() const { return m_entries; }
    void clear() { m_entries.clear(); m_answers.clear(); }

private:
    QList<Entry> m_entries;
    QQueue<bool> m_answers;
};

}  // namespace norva::test
