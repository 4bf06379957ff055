#pragma once

#include "platform/Prompt.h"

class QWidget;

namespace norva {

// Messages as Korean message boxes: OK-only for information, Yes/No for questions.
class QtPrompt final : public Prompt {
public:
    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;
    bool askDefaultNo(const QString &text, const QString &title) override;
    void notify(const QString &text, const QString &title) override;
};

}  // namespace norva
