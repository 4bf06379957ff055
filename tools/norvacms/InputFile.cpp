/*
 * Opens a path from the command line for reading and settles the CMS name its checks go by. A path
 * other than "-" is opened through openRegularFile and named after its last part. For "-",
 * standard input is wrapped and the header's file name field is peeked inside a device
 * transaction, so those bytes stay for the next reader. A failure on either path leaves the reason
 * set, which is what isOpen() tests.
 */
#include "InputFile.h"

#include "cmsfiles/CmsRecordLayout.h"
#include "cmsfiles/RecordReader.h"
#include "platform/RegularFile.h"

#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace norvacms {
namespace {

using namespace norva;

// The header's file name field, read ahead without taking the bytes from the device; nothing when reading
// fails.
std::optional<QString> headerFileName(QIODevice &device)
{
    const CmsField &field = *cmsFileLayout(CmsFileType::EB11)->header.field(FieldRole::FileName);
    // The buffer reaches just to the end of the field, since start counts from 1: a field at 10
    // with width 8 needs 17 bytes, and blanks pad a short file.
    QByteArray bytes(field.start - 1 + field.width, ' ');
    qint64 got = 0;
    device.startTransaction();
    // A pipe may hand over fewer bytes than asked, so reading repeats until the buffer is full or
    // input ends.
    while (got < bytes.size()) {
        const qint64 read = device.read(bytes.data() + got, bytes.size() - got);
        if (read < 0) {
            device.rollbackTransaction();
            return std::nullopt;
        }
        if (read == 0)
            break;
        got += read;
    }
    device.rollbackTransaction();
    return ByteMid(bytes.left(got), field.start, field.width).trimmed();
}

}  // namespace

InputFile::InputFile(const QString &path)
{
    if (!isStandardInput(path)) {
        m_reason = openRegularFile(m_file, path);
        m_name = QFileInfo(path).fileName();
        return;
    }
    if (!m_file.open(stdin, QIODevice::ReadOnly)) {
        m_reason = m_file.errorString();
        return;
    }
    const std::optional<QString> name = headerFileName(m_file);
    if (name)
        m_name = *name;
    else
        m_reason = m_file.errorString();
}

}  // namespace norvacms
