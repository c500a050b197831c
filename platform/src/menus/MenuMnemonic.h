// Mnemonics in UTF-8 labels, shared by menus and the dialog keyboard.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// ASCII letters in lower case; every other code point unchanged.
unsigned foldCase(unsigned codePoint);
// The code point after the first single '&' of the text, case-folded; 0 when
// the text has no mnemonic ("&&" is a literal ampersand).
unsigned mnemonicOf(std::string_view text);
// Decodes one UTF-8 sequence at text[index]; advances index. Bad bytes read as U+FFFD.
unsigned decodeUtf8(std::string_view text, size_t& index);

}  // namespace platform
