#pragma once

#include "Commands.h"

#include "kftc/KftcWindowState.h"
#include "platform/Prompt.h"

namespace norvacms {

// The program's messages as a log for the journal or cron's mail: one line each, its line breaks shown as
// " / ", Korean text kept. Messages (OK-only boxes, all of them reports of a problem) go to the error
// stream; questions are answered No and logged with their answer; the busy panel's progress texts are
// logged as they come. Under systemd (JOURNAL_STREAM set) every line carries its priority for the journal.
class RunLog final : public norva::Prompt, public norva::BusyPanel {
public:
    explicit RunLog(Output output);

    void inform(const QString &text, const QString &title) override;
    bool ask(const QString &text, const QString &title) override;
    bool askDefaultNo(const QString &text, const QString &title) override { return ask(text, title); }
    void setBusyText(const QString &text) override;

    void info(const QString &text);
    void error(const QString &text);
    // How many problems were reported (messages and errors).
    int problems() const { return m_problems; }

private:
    enum class Priority { Error = 3, Notice = 5, Info = 6 };
    void write(QTextStream &stream, Priority priority, const QString &text);

    Output m_output;
    bool m_journal = false;
    int m_problems = 0;
};

}  // namespace norvacms
