/*
 * Finds the character that an ampersand marks in a UTF-8 label. mnemonicOf scans bytes for the
 * mark, decodes the sequence after it and folds the result, so callers compare whole code points
 * rather than bytes.
 */
#include "menus/MenuMnemonic.h"

namespace platform {

unsigned foldCase(unsigned codePoint)
{
    if (codePoint >= 'A' && codePoint <= 'Z')
        return codePoint - 'A' + 'a';
    return codePoint;
}

unsigned decodeUtf8(std::string_view text, size_t& index)
{
    constexpr unsigned replacement = 0xFFFD;
    unsigned char lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80)
        return lead;
    // Only the lead byte sets the length; a stray continuation byte gives -1 and is consumed
    // alone.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return replacement;
    // The mask keeps the payload bits of the lead byte: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    unsigned codePoint = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call starts on it.
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80)
            return replacement;
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    return codePoint;
}

unsigned mnemonicOf(std::string_view text)
{
    // Stopping one short means a trailing ampersand marks nothing.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        size_t next = i + 1;
        return foldCase(decodeUtf8(text, next));
    }
    return 0;
}

}  // namespace platform
