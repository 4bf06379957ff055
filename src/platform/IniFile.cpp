#include "platform/IniFile.h"

#include "platform/NativePath.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace norva {
namespace {

// A line as it is on disk, and its text for finding sections and keys. Only lines that are written anew are
// encoded: every other line keeps its bytes, also bytes that are no CP949 text (another program's UTF-8).
struct Line {
    QByteArray bytes;  // without the line end
    QByteArray end;    // "\r\n", "\n", or nothing for a last line without one
    QString text;
};

struct Lines {
    QList<Line> lines;
    QByteArray newline = "\r\n";  // for new lines: the file's own line end

    // A new line with `text` before line `at`; a replaced line keeps its line end.
    void insert(qsizetype at, const QString &text)
    {
        lines.insert(at, Line{TextCodec::cp949().encode(text), newline, text});
    }
    void replace(qsizetype at, const QString &text)
    {
        lines[at].bytes = TextCodec::cp949().encode(text);
        lines[at].text = text;
    }
};

// A missing file reads as empty; a file that exists but cannot be read is an error, so that a write never
// replaces content it could not see. Only a regular file is read, and opening one never waits.
Lines load(const QString &path, QString *error = nullptr)
{
    Lines result;
    QFile file;
    if (const QString reason = openRegularFile(file, path); !reason.isEmpty()) {
        if (error && QFileInfo::exists(path))
            *error = pathFailure(path, reason);
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.contains("\r\n"))
        result.newline = "\n";
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lineFeed = bytes.indexOf('\n', start);
        Line line;
        if (lineFeed < 0) {
            line.bytes = bytes.mid(start);
            start = bytes.size();
        } else {
            line.bytes = bytes.mid(start, lineFeed - start);
            line.end = "\n";
            if (line.bytes.endsWith('\r')) {
                line.bytes.chop(1);
                line.end = "\r\n";
            }
            start = lineFeed + 1;
        }
        line.text = TextCodec::cp949().decode(line.bytes);
        result.lines.append(std::move(line));
    }
    return result;
}

WriteResult save(const QString &path, const Lines &content)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const Line &line = content.lines[i];
        const bool last = i == content.lines.size() - 1;
        bytes += line.bytes + (line.end.isEmpty() && !last ? content.newline : line.end);
    }
    return writeFileSafely(path, bytes);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool isQuoted(const QString &value)
{
    return value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                                 (value.startsWith(u'\'') && value.endsWith(u'\'')));
}

// The characters of the text that CP949 lacks, each once, in their order.
QString charactersCp949Lacks(const QString &text)
{
    QString lacking;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!TextCodec::cp949().canCarry(character) && !lacking.contains(character))
            lacking += character;
        i += length;
    }
    return lacking;
}

// Why a write cannot go ahead, or nothing.
std::optional<QString> refusal(const QString &path, const QStringList &names)
{
    for (const QString &name : names) {
        if (const auto reason = IniFile::unstorableReason(name))
            return pathFailure(path, *reason);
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
std::optional<std::pair<qsizetype, qsizetype>> findSection(const QList<Line> &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionName(lines[end].text))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

std::optional<qsizetype> findKey(const QList<Line> &lines, qsizetype first, qsizetype end, const QString &key)
{
    for (qsizetype i = first; i < end; ++i) {
        const QString &text = lines[i].text;
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0 && sameName(text.left(eq).trimmed(), key))
            return i;
    }
    return std::nullopt;
}

QString unquoted(QString value)
{
    if (isQuoted(value))
        return value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<QString> IniFile::unstorableReason(const QString &text)
{
    if (hasLineBreak(text))
        return QStringLiteral("줄 바꿈 문자가 들어 있는 이름이나 값은 저장할 수 없습니다.");
    if (const QString lacking = charactersCp949Lacks(text); !lacking.isEmpty())
        return QStringLiteral("설정 파일의 문자 코드(CP949)에 없는 문자가 들어 있습니다: ") + lacking;
    if (text != text.trimmed())
        return QStringLiteral("앞이나 뒤에 공백이 있는 값은 그대로 저장할 수 없습니다.");
    if (isQuoted(text))
        return QStringLiteral("따옴표로 시작하고 끝나는 값은 그대로 저장할 수 없습니다.");
    return std::nullopt;
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const Lines content = load(m_path);
    const auto range = findSection(content.lines, section);
    if (!range)
        return std::nullopt;
    const auto line = findKey(content.lines, range->first, range->second, key);
    if (!line)
        return std::nullopt;
    const QString &text = content.lines[*line].text;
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
        content.insert(content.lines.size(), u'[' + section + u']');
        content.insert(content.lines.size(), entry);
        return save(m_path, content);
    }
    if (const auto line = findKey(content.lines, range->first, range->second, key)) {
        content.replace(*line, entry);
        return save(m_path, content);
    }
    // New keys go after the section's last non-blank line, so blank separators stay between sections.
    qsizetype insertAt = range->second;
    while (insertAt > range->first && content.lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    content.insert(insertAt, entry);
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
    content.insert(content.lines.size(), u'[' + section + u']');
    return save(m_path, content);
}

}  // namespace norva
