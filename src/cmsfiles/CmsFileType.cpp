/*
 * Turns the CmsFileType enumerators into their "EB" names and back, and looks up record lengths in
 * the record layouts. Each enumerator's value is its two type digits, so EB12 yields "EB12".
 */
#include "cmsfiles/CmsFileType.h"

#include "cmsfiles/CmsRecordLayout.h"

namespace norva {
namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString typePrefix(CmsFileType type)
{
    return QStringLiteral("EB") + QString::number(static_cast<int>(type));
}

QStringList CmsFolderTypes()
{
    QStringList names;
    for (const CmsFileType type : kCmsFileTypes)
        names << typePrefix(type);
    return names;
}

std::optional<int> recordLength(CmsFileType type)
{
    if (const CmsFileLayout *layout = cmsFileLayout(type))
        return layout->recordLength;
    return std::nullopt;
}

std::optional<CmsFileType> cmsFileType(const QString &typeDigits)
{
    for (const CmsFileType type : kCmsFileTypes) {
        // Compares against the decimal text of each enumerator, so "12" matches EB12 but "012" or
        // " 12" match nothing.
        if (typeDigits == QString::number(static_cast<int>(type)))
            return type;
    }
    return std::nullopt;
}

std::optional<int> recordLength(const QString &typeDigits)
{
    const std::optional<CmsFileType> type = cmsFileType(typeDigits);
    return type ? recordLength(*type) : std::nullopt;
}

QString cmsFileName(CmsFileType type, const QString &mmdd)
{
    return typePrefix(type) + mmdd;
}

bool isCmsFileName(const QString &name, CmsFileType type)
{
    constexpr qsizetype kNameLength = 8;
    if (name.size() != kNameLength || !name.startsWith(typePrefix(type)))
        return false;
    // The prefix check already covers positions 0 to 3, so only the four month-and-day characters
    // remain, and each must be an ASCII 0 to 9.
    return isAsciiDigit(name[4]) && isAsciiDigit(name[5]) && isAsciiDigit(name[6]) && isAsciiDigit(name[7]);
}

}  // namespace norva
