/*
 * Works out which character a key press types and posts it as a message of its own.
 * TranslateMessage gathers the modifiers, asks characterForKey for the character and posts WM_CHAR
 * or WM_SYSCHAR; a result of 0 posts nothing. The desktop's text arrives in the message's keyText,
 * filled in when the key was routed.
 */
#include "windows/KeyTranslation.h"

#include "layer/LayerState.h"

using namespace platform;

namespace platform {

DWORD typedText(WPARAM vk, DWORD desktopText) { return vk == VK_DECIMAL ? '.' : desktopText; }

WPARAM characterForKey(WPARAM vk, DWORD keyText, unsigned modifiers)
{
    const bool control = (modifiers & KeyControl) != 0;
    const bool alt = (modifiers & KeyAlt) != 0;
    const bool shift = (modifiers & KeyShift) != 0;
    switch (vk) {
    case VK_RETURN:
        return control ? 10 : 13;
    case VK_ESCAPE:
        return 27;
    case VK_TAB:
        return 9;
    case VK_BACK:
        return 8;
    case VK_DECIMAL:
        // With any modifier held, too.
        return typedText(vk, keyText);
    default:
        break;
    }
    // With Control and Alt both held, the desktop's text is used instead, so characters typed with
    // that pair still come through.
    if (control && !alt) {
        // Control+C gives 'C' - 'A' + 1 = 3, whatever the desktop reported.
        if (vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        return keyText > 0 && keyText < 32 ? static_cast<WPARAM>(keyText) : 0;
    }
    if (keyText >= 32 && keyText != 127 && keyText <= 0xFFFF)
        return static_cast<WPARAM>(keyText);
    // Synthetic keystrokes carry no text: letters and digits still type themselves.
    if (alt && vk >= 'A' && vk <= 'Z')
        return shift ? vk : vk - 'A' + 'a';
    if (alt && vk >= '0' && vk <= '9')
        return vk;
    return 0;
}

}  // namespace platform

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    unsigned modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= KeyShift;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= KeyControl;
    // Alt is read from the message itself, Shift and Control from the current key state.
    if (msg->message == WM_SYSKEYDOWN && (msg->lParam & KF_ALTDOWN))
        modifiers |= KeyAlt;
    WPARAM ch = characterForKey(msg->wParam, msg->keyText, modifiers);
    if (ch == 0)
        return FALSE;
    if (msg->message == WM_SYSKEYDOWN && !(modifiers & KeyAlt))
        return FALSE;  // F10 types nothing
    MSG character = *msg;
    character.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    character.wParam = ch;
    character.keyText = 0;
    // The character comes next, before anything posted meanwhile.
    layer().queue.post(character, MessageQueue::End::Front);
    return TRUE;
}
