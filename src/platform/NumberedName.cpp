/*
 * Gives numbered names and finds the first unused one in a folder, and strips a trailing number
 * off again.
 */
#include "platform/NumberedName.h"

#include <QFileInfo>

#include <algorithm>

namespace norva {

QString numberedName(const QString &name, int number)
{
    return number == 0 ? name : name + u'.' + QString::number(number);
}

QString freeName(const QString &folder, const QString &name)
{
    // Tries name, name.1, name.2… with no upper bound: if "A" and "A.1" exist, "A.2" is returned;
    // a dangling link also counts as taken.
    for (int number = 0;; ++number) {
        const QFileInfo candidate(folder + u'/' + numberedName(name, number));
        if (!candidate.exists() && !candidate.isSymLink())
            return candidate.fileName();
    }
}

QString withoutNumber(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at the start (".1") or end ("A.") leaves the name whole, and so does a non-digit
    // suffix: "A.x1" stays "A.x1".
    if (dot <= 0 || dot == name.size() - 1)
        return name;
    const QStringView number = QStringView(name).sliced(dot + 1);
    const bool digits = std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits ? name.left(dot) : name;
}

}  // namespace norva
