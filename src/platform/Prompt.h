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

    static QString defaultTitle() { return QStringLiteral("확인"); }
};

}  // namespace norva
