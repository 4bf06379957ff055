#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace norva {

// The CMS record file types, by the two digits after "EB". EB15 and EB16 have backup folders only.
enum class CmsFileType { EB11 = 11, EB12 = 12, EB13 = 13, EB14 = 14, EB15 = 15, EB16 = 16, EB21 = 21, EB22 = 22 };

// Every type, in the order the folders are made.
inline constexpr std::array<CmsFileType, 8> kCmsFileTypes{CmsFileType::EB11, CmsFileType::EB12, CmsFileType::EB13,
                                                          CmsFileType::EB14, CmsFileType::EB15, CmsFileType::EB16,
                                                          CmsFileType::EB21, CmsFileType::EB22};

// "EB" and the two type digits, for example "EB12".
QString typePrefix(CmsFileType type);

inline constexpr int kShortRecordLength = 120;
inline constexpr int kLongRecordLength = 150;

// The type of two type digits ("12"), if there is one.
std::optional<CmsFileType> cmsFileType(const QString &typeDigits);

// 120 bytes for EB11 to EB14, 150 for EB21 and EB22 (from the record layouts); nothing for the folder-only
// types.
std::optional<int> recordLength(CmsFileType type);
std::optional<int> recordLength(const QString &typeDigits);

// The folder names of every type ("EB11" … "EB22"), in the order the folders are made.
QStringList CmsFolderTypes();

// The file name of a type and a month and day: "EB12" + "0609".
QString cmsFileName(CmsFileType type, const QString &mmdd);

// True when `name` is exactly "EB", the type digits and four digits of a month and day: the only names
// that may become paths in the working and backup folders.
bool isCmsFileName(const QString &name, CmsFileType type);

}  // namespace norva
