/*
 * Reduces two versions of a text to one replaced span by trimming their common start and end.
 */
#include "qt/QtTextChange.h"

namespace qtbackend {

TextChange textChangeBetween(const QString& before, const QString& now)
{
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head])
        ++head;
    // Stopping at head keeps the ends from overlapping: "aa" to "aaa" gives position 2, nothing
    // removed, "a" inserted.
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    return TextChange { static_cast<int>(head), before.mid(head, before.size() - head - tail),
                        now.mid(head, now.size() - head - tail) };
}

}  // namespace qtbackend
