/*
 * Turns a seed into a list of user actions and turns such a list back into text for a failure
 * report. One generator supplies all the random choices, step after step, so the number and order
 * of draws are part of what a seed means: adding a draw or reordering two changes the steps that
 * follow for the same seed. Which fields of a step are filled depends on its kind, and the text
 * form prints those same fields.
 */
#include "calculator/soak/SoakSteps.h"

#include "common/CommandIds.h"

#include <sstream>

namespace {

// Keys every syntax knows, and the ones only some of them take.
const char TypedKeys[] = "0123456789.+-*/=\r\b%mMnNpPtT#@$sSiIqQcCeE()^";

// Virtual keys a user may press anywhere, with what they type.
const std::uint32_t PressedKeys[] = {
    0x2E /* Delete */, 0x2D /* Insert */, 0x1B /* Esc */, 0x0D /* Enter */, 0x08 /* Backspace */,
    0x26, 0x28, 0x25, 0x27 /* arrows */, 0x21, 0x22 /* page up and down */, 0x24, 0x23 /* Home End */,
    0x70, 0x71, 0x73, 0x79 /* F1 F2 F4 F10 */, 0x09 /* Tab */,
};

// The menu commands a user can choose; Exit is a step of its own.
const std::uint16_t MenuCommands[] = {
    CMD_FILE_NEW, CMD_FILE_CLEAR, CMD_FILE_SAVE, CMD_FILE_PRINT, CMD_KEEP_ON_TOP, CMD_NEGATIVES_RED,
    CMD_SAVE_SETTINGS, CMD_CUT, CMD_COPY, CMD_PASTE, CMD_DELETE, CMD_NEW_LINE, CMD_SELECT_ALL,
    CMD_COPY_NUMBERS, CMD_COPY_ENTRY, CMD_PASTE_NUMBERS, CMD_USE_PASTE, CMD_CLEAR_ENTRY,
    CMD_HELP_GETTING_STARTED, CMD_HELP_BENEFITS, CMD_HELP_PROCEDURES, CMD_HELP_COMMANDS, CMD_HELP_KEYBOARD,
    CMD_ABOUT, CMD_TAPE,
};

// What a paste brings: numbers in the forms other programs copy, and noise.
std::string randomPasteText(std::mt19937_64& random)
{
    static const char* const pieces[] = {
        "12", "3.5", "-7", "1,234.50", "(42)", "1e308", "9e-320", "+", "-", "*", "/", "=", "\t", "\n", "\r\n",
        " ", "abc", "$", "%", "\xC3\xA9", "\xE2\x82\xAC", "0.000001", "99999999999999999999", "M", "T", ";",
        "\x01", "\xFF", "..", "--5", "1\t2\t3",
    };
    std::string text;
    // One paste in eight may ask for up to 2999 bytes, the others for at most 39; 0 gives an empty
    // paste. The length is a lower bound, since whole pieces are added: a length of 4 met by
    // "1,234.50" ends at 8 bytes.
    size_t length = random() % 8 == 0 ? random() % 3000 : random() % 40;
    while (text.size() < length)
        text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    return text;
}

// Alt+letter opens a pop-up; then arrows, letters, Esc and Enter move in it.
// The keys as letters: A-Z Alt+letter, a-z a letter, ^ _ < > the arrows,
// ! Esc, # Enter, @ Alt alone.
std::string randomMenuKeys(std::mt19937_64& random, bool helpHeavy)
{
    // H stands here twice, so it comes up two times in six. The - 1 at the draws leaves out the
    // string's closing zero.
    static const char openers[] = "FECHSH";
    static const char moves[] = "^_<>!!a#@fcdnxspohkbgm";
    std::string keys;
    // With helpHeavy, H comes in half of the cases at once and in a third of the rest, two thirds
    // in all. Without it the first draw is not made.
    keys += helpHeavy && random() % 2 ? 'H' : openers[random() % (sizeof openers - 1)];
    size_t count = random() % 8;
    for (size_t i = 0; i < count; ++i)
        keys += moves[random() % (sizeof moves - 1)];
    // Most navigations end with Esc, as the user who looked and left.
    if (random() % 4 != 0)
        keys += random() % 3 ? "!" : "!!";
    return keys;
}

// N is deduced from the array, so a table can grow without a change here.
template <typename T, size_t N>
std::uint32_t pick(std::mt19937_64& random, const T (&table)[N])
{
    return static_cast<std::uint32_t>(table[random() % N]);
}

Step randomStep(std::mt19937_64& random, StepMix mix)
{
    Step step;
    step.kind = StepKind::TypeKeys;
    // Drawn for every kind, before the roll, so each step carries its own value even when a shrunk
    // list drops the steps around it.
    step.answers = static_cast<std::uint32_t>(random());
    // The limits below are cumulative: a roll of 40 is past 38 but under 50 and gives menu
    // navigation, which so has a share of 12 in 100. A new kind must take its share from a
    // neighbour.
    unsigned roll = random() % 100;
    // This mix uses up all rolls under 50, so typed keys and single key presses do not occur in
    // it; the kinds from 50 up keep their shares.
    if (mix.menuNavigationHeavy && roll < 50) {
        step.kind = StepKind::MenuNavigation;
        step.text = randomMenuKeys(random, true);
        return step;
    }
    if (roll < 30) {
        size_t count = 1 + random() % 6;
        for (size_t i = 0; i < count; ++i)
            step.text += TypedKeys[random() % (sizeof TypedKeys - 1)];
    } else if (roll < 38) {
        step.kind = StepKind::PressKey;
        step.a = pick(random, PressedKeys);
        step.b = static_cast<std::uint32_t>(random() % 8);
    } else if (roll < 50) {
        step.kind = StepKind::MenuNavigation;
        step.text = randomMenuKeys(random, false);
    } else if (roll < 57) {
        step.kind = StepKind::MenuCommand;
        step.a = pick(random, MenuCommands);
    } else if (roll < 67) {
        step.kind = StepKind::ClickButton;
        // The number of buttons is not known here, so a full 32-bit draw is kept instead of an
        // index.
        step.a = static_cast<std::uint32_t>(random());
    } else if (roll < 72) {
        step.kind = StepKind::Paste;
        step.text = randomPasteText(random);
    } else if (roll < 79) {
        step.kind = StepKind::SelectLines;
        // 0 to 159 reaches past a tape of 150 lines, so lines that do not exist are asked for too.
        step.a = static_cast<std::uint32_t>(random() % 160);
        step.b = static_cast<std::uint32_t>(random() % 3);
    } else if (roll < 82) {
        step.kind = StepKind::DeleteLines;
    } else if (roll < 85) {
        step.kind = StepKind::ChangeSyntax;
        step.a = static_cast<std::uint32_t>(random() % 3);
    } else if (roll < 88) {
        step.kind = StepKind::ChangeDecimals;
        step.a = static_cast<std::uint32_t>(random() % 6);
    } else if (roll < 93) {
        step.kind = StepKind::ToggleComponent;
        step.a = static_cast<std::uint32_t>(random() % 7);
    } else if (roll < 96) {
        step.kind = StepKind::SaveAs;
        step.a = static_cast<std::uint32_t>(random() % 4);
    } else if (roll < 99) {
        step.kind = StepKind::Open;
        // One choice more than SaveAs has: 4 names the file that is not a tape, which is opened
        // but never a save's target.
        step.a = static_cast<std::uint32_t>(random() % 5);
    } else {
        step.kind = StepKind::Exit;
    }
    return step;
}

// Keeps a report readable: at most 60 bytes are shown, and quotes, backslashes and bytes outside
// printable ASCII become hex, so byte 1 reads \x1.
std::string printable(const std::string& text)
{
    std::ostringstream out;
    // With a signed char, bytes from 0x80 up would be negative and print as eight hex digits.
    for (unsigned char c : text.substr(0, 60)) {
        if (c >= 32 && c < 127 && c != '\\' && c != '"')
            out << c;
        else
            out << "\\x" << std::hex << int(c) << std::dec;
    }
    // The size is that of the whole text, not of the part shown.
    if (text.size() > 60)
        out << "...(" << text.size() << " bytes)";
    return out.str();
}

}  // namespace

std::vector<Step> generateSteps(std::uint64_t seed, size_t count, StepMix mix)
{
    // The standard fixes this engine's sequence, and the draws are reduced with % instead of a
    // library distribution, whose results may differ between libraries. A smaller count with the
    // same seed and mix gives the beginning of the longer list.
    std::mt19937_64 random(seed);
    std::vector<Step> steps;
    steps.reserve(count);
    for (size_t i = 0; i < count; ++i)
        steps.push_back(randomStep(random, mix));
    return steps;
}

std::string describe(const Step& step)
{
    std::ostringstream out;
    // There is no default: a new kind needs a case here, or its line shows nothing but the
    // answers.
    switch (step.kind) {
    case StepKind::TypeKeys: out << "type \"" << printable(step.text) << "\""; break;
    case StepKind::PressKey: out << "press key " << step.a << " modifiers " << step.b; break;
    case StepKind::MenuNavigation: out << "menu keys \"" << step.text << "\""; break;
    case StepKind::MenuCommand: out << "command " << step.a; break;
    case StepKind::ClickButton: out << "click button #" << step.a; break;
    case StepKind::Paste: out << "paste \"" << printable(step.text) << "\""; break;
    case StepKind::SelectLines: out << "select line " << step.a << " modifiers " << step.b; break;
    case StepKind::DeleteLines: out << "delete the selected lines"; break;
    case StepKind::ChangeSyntax: out << "syntax " << step.a; break;
    case StepKind::ChangeDecimals: out << "decimals choice " << step.a; break;
    case StepKind::ToggleComponent: out << "toggle component " << step.a; break;
    case StepKind::SaveAs: out << "save as " << soakFileName(step.a); break;
    case StepKind::Open: out << "open " << soakFileName(step.a); break;
    case StepKind::Exit: out << "exit"; break;
    }
    out << " (answers " << step.answers << ")";
    return out.str();
}

// Numbers the steps from 1, whereas failingStep counts from 0.
std::string describe(const std::vector<Step>& steps)
{
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i)
        text += "  " + std::to_string(i + 1) + ". " + describe(steps[i]) + "\n";
    return text;
}

// 0 to 3 give SOAK0.QX to SOAK3.QX; every higher value gives the same other name.
std::string soakFileName(std::uint32_t which)
{
    // The last one is not a tape file at all.
    return which >= 4 ? "NOTATAPE.QX" : "SOAK" + std::to_string(which) + ".QX";
}
