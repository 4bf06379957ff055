/*
 * Turns the program's messages, questions and busy texts into one-line log entries on the two
 * output streams. inform and error count a problem and write to the error stream; ask logs the
 * question with its No answer on standard output and returns false. Every entry passes through
 * write, which flattens line breaks and, under the journal, prefixes the priority.
 */
#include "RunLog.h"

#include "CliText.h"

#include <QRegularExpression>

namespace norvacms {
namespace {

QString oneLine(const QString &text)
{
    // Any run of CR or LF with the spaces around it becomes one " / ": "a \r\n\r\n b" gives "a /
    // b".
    static const QRegularExpression breaks(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return text.trimmed().replace(breaks, QStringLiteral(" / "));
}

QString withTitle(const QString &text, const QString &title)
{
    // The default title adds nothing, so only other, non-empty titles are shown, as a bracketed
    // prefix.
    return title.isEmpty() || title == norva::Prompt::defaultTitle() ? text : u'[' + title + QStringLiteral("] ") + text;
}

}  // namespace

RunLog::RunLog(Output output) : m_output(output), m_journal(qEnvironmentVariableIsSet("JOURNAL_STREAM")) {}

void RunLog::inform(const QString &text, const QString &title)
{
    error(withTitle(text, title));
}

bool RunLog::ask(const QString &text, const QString &title)
{
    write(m_output.out, Priority::Notice, text::questionAnsweredNo(oneLine(withTitle(text, title))));
    return false;
}

// The busy panel's text ends in its waiting line, which says nothing in a log.
void RunLog::setBusyText(const QString &text)
{
    info(text.section(QStringLiteral("\r\n"), 0, 0));
}

void RunLog::info(const QString &text)
{
    write(m_output.out, Priority::Info, text);
}

void RunLog::error(const QString &text)
{
    ++m_problems;
    write(m_output.err, Priority::Error, text);
}

void RunLog::write(QTextStream &stream, Priority priority, const QString &text)
{
    if (m_journal)
        stream << u'<' << static_cast<int>(priority) << u'>';
    // Qt::endl flushes after each line, so each entry reaches the log as soon as it is written.
    stream << oneLine(text) << Qt::endl;
}

}  // namespace norvacms
