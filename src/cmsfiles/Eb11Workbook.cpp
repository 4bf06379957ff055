#include "cmsfiles/Eb11Workbook.h"

#include "cmsfiles/CmsFileType.h"
#include "cmsfiles/Eb11WorkbookRows.h"
#include "cmsfiles/RecordReader.h"
#include "cmsfiles/WorkbookHeadBlock.h"
#include "platform/AppControl.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "platform/NumberedName.h"
#include "platform/Prompt.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"
#include "config/ConfigStore.h"
#include "config/SessionState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace norva {
namespace {

QString completionQuestion(qint64 records, qint64 done)
{
    return QStringLiteral("총 ") + QString::number(records) + QStringLiteral("건 중 ") + QString::number(done) +
           QStringLiteral("건의 엑셀화일 생성을 완료했습니다.\n엑셀화일을 열어보시겠습니까?\n");
}

// The desktop has no program for the workbook: the user still needs to find it.
QString noProgramMessage(const QString &workbookPath)
{
    return QStringLiteral("엑셀화일을 열 수 있는 프로그램이 없습니다.\n엑셀화일은 아래 위치에 저장되어 있습니다.\n") +
           QDir::toNativeSeparators(workbookPath) +
           QStringLiteral("\n\nExcel 등 엑셀화일(.xls)을 여는 프로그램을 설치한 뒤 이 파일을 열어 주십시오.");
}

QString progressText(qint64 records, qint64 done)
{
    return QStringLiteral("정보를 엑셀 변환중 입니다. (") + QString::number(records) + u',' + QString::number(done) + u')';
}

// Output goes to the file in blocks of this size, from one buffer.
constexpr qsizetype kOutputBlock = qsizetype{1} << 20;

// The records of a file, read in large blocks; a record cut short by the end of the file is filled up
// with blanks, and past the end every record is blank.
class RecordBlocks {
public:
    explicit RecordBlocks(QFile &file) : m_file(file), m_block(kShortRecordLength * 8192, Qt::Uninitialized) {}

    QByteArrayView next()
    {
        if (m_used >= m_filled)
            fill();
        const qsizetype length = std::min<qsizetype>(kShortRecordLength, m_filled - m_used);
        const QByteArrayView record(m_block.constData() + m_used, length);
        m_used += kShortRecordLength;
        if (length == kShortRecordLength)
            return record;
        m_padded = record.toByteArray().leftJustified(kShortRecordLength, ' ');
        return m_padded;
    }

private:
    void fill()
    {
        m_used = 0;
        m_filled = 0;
        while (m_filled < m_block.size()) {
            const qint64 read = m_file.read(m_block.data() + m_filled, m_block.size() - m_filled);
            if (read <= 0)
                break;
            m_filled += read;
        }
    }

    QFile &m_file;
    QByteArray m_block;
    QByteArray m_padded;
    qsizetype m_used = 0;
    qsizetype m_filled = 0;
};

}  // namespace

Eb11Workbook::Eb11Workbook(Seams seams, ProgressSink progress) : m(seams), m_progress(std::move(progress)) {}

void Eb11Workbook::progress(const QString &text) const
{
    if (m_progress)
        m_progress(text);
}

QString Eb11Workbook::workbookFolder() const
{
    return m.session.ExcelFolder + QStringLiteral("/excel");
}

bool Eb11Workbook::ExportEb11Workbook(const QString &path, const QString &name)
{
    const QString folder = workbookFolder();
    ConfigStore::EnsureFolder(m.session.ExcelFolder);
    ConfigStore::EnsureFolder(folder);
    if (!QFileInfo(folder).isDir())
        return false;
    const QString workbookPath =
        folder + u'/' + name + u'_' + m.clock.now().toString(QStringLiteral("yyMMddhhmmss")) + QStringLiteral(".xls");
    m.appControl.pumpEvents();

    QFile input;
    if (!openRegularFile(input, path).isEmpty())
        return false;
    const qint64 records = recordCount(input.size(), kShortRecordLength);
    qint64 current = 1;
    std::optional<QString> stopReason;
    // The workbook shows under its name only once it is whole: a conversion cut short (the program
    // killed, the disk full) leaves no workbook that looks finished.
    const WriteResult written = writeFileStreamed(workbookPath, [&](StreamOut &workbook) -> QString {
        progress(QStringLiteral("Excel 화일을 생성하고 있습니다."));
        if (!workbook.write(workbookHeadBlock()) ||
            !workbook.write("<table x:str border=0 cellpadding=0 cellspacing=0 style='border-collapse: collapse;'>\r\n"))
            return workbook.errorString();
        // A numbered copy ("ExpiredEB110206.1") is still the file its name ends in.
        Eb11RowWriter rows(withoutNumber(QFileInfo(path).fileName()).right(8), m.session.OrgCode);
        RecordBlocks blocks(input);
        QByteArray out;
        out.reserve(kOutputBlock + kOutputBlock / 8);
        while (current <= records) {
            const Eb11RowWriter::Outcome outcome = rows.convert(blocks.next(), out);
            if (outcome.end)
                break;
            if (!outcome.stopReason.isEmpty()) {
                stopReason = outcome.stopReason;
                break;
            }
            if (out.size() >= kOutputBlock) {
                if (!workbook.write(out))
                    return workbook.errorString();
                out.resize(0);
            }
            ++current;
            if (current % kEventInterval == 0)
                m.appControl.pumpEvents();
            if (current % kProgressInterval == 0)
                progress(progressText(records - 2, current - 2));
        }
        if (!workbook.write(out) || !workbook.write("</TABLE>\r\n</BODY>\r\n</HTML>\r\n"))
            return workbook.errorString();
        return {};
    });
    if (!written)
        return false;

    if (stopReason)
        m.prompt.inform(*stopReason);
    if (m.prompt.ask(completionQuestion(records - 2, current - 2)) && !m.launcher.openWithDefaultHandler(workbookPath))
        m.prompt.inform(noProgramMessage(workbookPath));
    return true;
}

}  // namespace norva
