#pragma once

#include <QString>

namespace norva {

// The only way logic talks to the user: an OK-only message or a Yes/No question.
class Prompt {
public:
    virtual ~Prompt() = default;
    virtual void inform(const QString &text, const QString &title = defaultTitle()) = 0;
    virtual bool ask(const QString &text, const QString &title = defaultTitle()) = 0;
    // A Yes/No question whose default (Enter) is No, for a step the user should not take by reflex.
    virtual bool askDefaultNo(const QString &text, const QString &title = defaultTitle()) = 0;
    // An OK-only message that does not wait for its OK: what runs goes on behind it (a refusal given while
    // a window works must not hold the work). Where nothing can show without waiting, it is a message.
    virtual void notify(const QString &text, const QString &title = defaultTitle()) { inform(text, title); }

    static QString defaultTitle() { return QStringLiteral("확인"); }
};

}  // namespace norva
