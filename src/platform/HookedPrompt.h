#pragma once

#include "platform/Prompt.h"

#include <functional>

namespace norva {

// Passes every message and question on to another prompt, running a hook first: a window takes down what
// must not stand behind a message (a busy panel whose step is over).
class HookedPrompt final : public Prompt {
public:
    HookedPrompt(Prompt &prompt, std::function<void()> beforeEach) : m_prompt(prompt), m_beforeEach(std::move(beforeEach)) {}

    void inform(const QString &text, const QString &title) override
    {
        m_beforeEach();
        m_prompt.inform(text, title);
    }
    bool ask(const QString &text, const QString &title) override
    {
        m_beforeEach();
        return m_prompt.ask(text, title);
    }
    bool askDefaultNo(const QString &text, const QString &title) override
    {
        m_beforeEach();
        return m_prompt.askDefaultNo(text, title);
    }

    // Said while the work goes on: nothing is taken down for it.
    void notify(const QString &text, const QString &title) override { m_prompt.notify(text, title); }

private:
    Prompt &m_prompt;
    std::function<void()> m_beforeEach;
};

}  // namespace norva
