#include "platform/IniFile.h"

#include "platform/NativePath.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QStringList>

namespace norva {
namespace {

struct Lines {
    QStringList lines;
    QString newline = QStringLiteral("\r\n");
};

// A missing file reads as empty; a file that exists but cannot be read is an error, so that a write never
// replaces content it could not see.
Lines load(const QString &path, QString *error = nullptr)
{
    Lines result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error && file.exists())
            *error = pathFailure(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.contains("\r\n"))
        result.newline = QStringLiteral("\n");
    QString text = TextCodec::cp949().decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.lines = text.split(u'\n');
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast();
    return result;
}

WriteResult save(const QString &path, const Lines &content)
{
    const QString text = content.lines.join(content.newline) + content.newline;
    return writeFileSafely(path, TextCodec::cp949().encode(text));
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Why a write cannot go ahead, or nothing.
std::optional<QString> refusal(const QString &path, const QStringList &names)
{
    for (const QString &name : names) {
        if (hasLineBreak(name))
            return pathFailure(path, QStringLiteral("줄 바꿈 문자가 들어 있는 이름이나 값은 저장할 수 없습니다."));
    }
    return std::nullopt;
}

std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The [first, end) line range of a section's body, or nothing.
std::optional<std::pair<qsizetype, qsizetype>> findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<qsizetype> findKey(const QStringList &lines, qsizetype first, qsizetype end, const QString &key)
{
    for (qsizetype i = first; i < end; ++i) {
        const qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && sameName(lines[i].left(eq).trimmed(), key))
            return i;
    }
    return std::nullopt;
}

QString unquoted(QString value)
{
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                              (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const Lines content = load(m_path);
    const auto range = findSection(content.lines, section);
    if (!range)
        return std::nullopt;
    const auto line = findKey(content.lines, range->first, range->second, key);
    if (!line)
        return std::nullopt;
    const QString &text = content.lines[*line];
    return unquoted(text.mid(text.indexOf(u'=') + 1).trimmed());
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(load(m_path).lines, section).has_value();
}

WriteResult IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    if (const auto refused = refusal(m_path, {section, key, value}))
        return {*refused};
    QString error;
    Lines content = load(m_path, &error);
    if (!error.isEmpty())
        return {error};
    const QString entry = key + u'=' + value;
    auto range = findSection(content.lines, section);
    if (!range) {
        content.lines << u'[' + section + u']' << entry;
        return save(m_path, content);
    }
    if (const auto line = findKey(content.lines, range->first, range->second, key)) {
        content.lines[*line] = entry;
        return save(m_path, content);
    }
    // New keys go after the section's last non-blank line, so blank separators stay between sections.
    qsizetype insertAt = range->second;
    while (insertAt > range->first && content.lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    content.lines.insert(insertAt, entry);
    return save(m_path, content);
}

WriteResult IniFile::ensureSection(const QString &section)
{
    if (const auto refused = refusal(m_path, {section}))
        return {*refused};
    QString error;
    Lines content = load(m_path, &error);
    if (!error.isEmpty())
        return {error};
    if (findSection(content.lines, section))
        return {};
    content.lines << u'[' + section + u']';
    return save(m_path, content);
}

}  // namespace norva
