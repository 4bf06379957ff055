/*
 * Records each inform, ask and askDefaultNo call as an Entry in call order. Both kinds of question
 * take their answer from one shared queue. For a question, the whileShowing hook runs before the
 * whileAsking hook.
 */
#include "support/ScriptedPrompt.h"

namespace norva::test {

void ScriptedPrompt::inform(const QString &text, const QString &title)
{
    m_entries.append({Entry::Inform, text, title});
    shown();
}

bool ScriptedPrompt::ask(const QString &text, const QString &title)
{
    m_entries.append({Entry::Ask, text, title});
    return answer();
}

bool ScriptedPrompt::askDefaultNo(const QString &text, const QString &title)
{
    m_entries.append({Entry::AskDefaultNo, text, title});
    return answer();
}

void ScriptedPrompt::shown() const
{
    if (m_whileShowing)
        m_whileShowing();
}

bool ScriptedPrompt::answer()
{
    shown();
    if (m_whileAsking)
        m_whileAsking();
    // An empty queue answers false to ask and askDefaultNo alike.
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

void ScriptedPrompt::queueAnswers(std::initializer_list<bool> answers)
{
    for (bool answer : answers)
        m_answers.enqueue(answer);
}

QStringList ScriptedPrompt::texts() const
{
    // The texts come back in the order they were shown, with no kind or title.
    QStringList texts;
    for (const Entry &entry : m_entries)
        texts << entry.text;
    return texts;
}

}  // namespace norva::test
