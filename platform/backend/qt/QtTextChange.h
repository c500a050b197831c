// What changed between two versions of a text, as assistive technology is
// told it: the part removed and the part inserted at one position, the
// common beginning and end left out.
#pragma once

#include <QString>

namespace qtbackend {

struct TextChange {
    int position = 0;  // in characters (UTF-16 code units, as Qt counts)
    QString removed;
    QString inserted;
};

TextChange textChangeBetween(const QString& before, const QString& now);

}  // namespace qtbackend
