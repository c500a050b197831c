// The script of the demonstration: one row a step, with the sentence the
// dialog shows (none: the sentence stays), what is done to the calculator
// and whether the next step follows by itself after the timer.
#include "DemoCalculator.h"
#include "DemoDialog.h"

#include <iterator>

namespace {

// The keys of a menu step: a character goes as WM_CHAR, the way typed text arrives.
constexpr DemoDialog::MenuKey character(char c) { return { WM_CHAR, static_cast<WPARAM>(c) }; }
// An arrow key yields no character, so it can only be sent as a key press.
constexpr DemoDialog::MenuKey up { WM_KEYDOWN, VK_UP };

}  // namespace

// Plays one row of the table: the sentence first, then the action on the calculator, then
// startTimer() with the row's word on how to go on. The step number is the row index, so a row put
// in or taken out renumbers the ones after it. Rows also lean on what earlier ones left behind,
// such as the window size kept in step 4 or the tape lines selected in step 10.
void DemoDialog::runStep(WORD step)
{
    using Action = void (*)(DemoDialog&);
    // The lambdas capture nothing, which is what lets them convert to a plain function pointer;
    // the dialog reaches them as d. Being written inside a member function, they may use its
    // private members.
    struct Row {
        // Null keeps the previous sentence on screen, as in step 1, which still illustrates the
        // text of step 0.
        const char* text;
        // Null for a row that only talks, such as step 15.
        Action action;
        // The rows that open a menu, 1, 8, 16 and 24, use TimerElseActivate, and the row after
        // each begins with activateDialog().
        Then then;
    };
    // Static, so the table is set up once and serves every later step.
    static const Row rows[] = {
        /* 0 */ { "Vesk's Nubrik allows you to decide what to display on the screen.  For example, you probably "
                  "don't need to show the number pad.",
                  nullptr, Then::Timer },
        // Configure, Components, and the highlight up to its last item, Number Pad.
        /* 1 */ { nullptr, [](DemoDialog& d) { d.menuKeys({ character('c'), character('c'), up }); },
                  Then::TimerElseActivate },
        /* 2 */ { nullptr,
                  [](DemoDialog& d) {
                      // Step 1 only moved the highlight to Number Pad and sent no Enter. The
                      // dialog is activated again first, and the change itself is made by the
                      // command below.
                      d.activateDialog();
                      d.unlockedCommands({ CALCULATOR_NUMBER_PAD });
                  },
                  Then::Wait },
        /* 3 */ { "Using the keyboard is generally much more efficient than selecting numbers with the mouse.",
                  [](DemoDialog& d) { d.unlockedCharacters("5+1+3+6="); }, Then::Wait },
        /* 4 */ { "In fact, you may not want to see anything other than the entry line and the tape.",
                  [](DemoDialog& d) {
                      // The statistics and finance commands are sent again in steps 12 and 19, so
                      // what is sent here decides the state those steps start from.
                      d.unlockedCommands({ CALCULATOR_FINANCE_BAR, CALCULATOR_FUNCTIONS_BAR,
                                           CALCULATOR_STATISTICS_BAR, CALCULATOR_MEMORY_BAR });
                      // Kept for step 7, which takes bottom minus top as the height to return to:
                      // with top 0 and bottom 300 it asks for 300. It has to be read before step 6
                      // resizes the window to 0.
                      GetWindowRect(d.m_calculator, &d.m_tapeWindow);
                  },
                  Then::Wait },
        /* 5 */ { "The tape will scroll as you enter more numbers.  You can control the visible length of the "
                  "tape by resizing the window.",
                  [](DemoDialog& d) { d.unlockedCharacters("+2+3+7-25="); }, Then::Wait },
        /* 6 */ { "At times you may want to display only the entry line.",
                  [](DemoDialog& d) { d.resizeCalculator(0); }, Then::Wait },
        /* 7 */ { "Normally, however, it's very useful to see the tape.  You can save, print, and later reuse "
                  "tape files.",
                  [](DemoDialog& d) { d.resizeCalculator(d.m_tapeWindow.bottom - d.m_tapeWindow.top); },
                  Then::Timer },
        /* 8 */ { nullptr, [](DemoDialog& d) { d.menuKeys({ character('f') }); }, Then::TimerElseActivate },
        /* 9 */ { nullptr, [](DemoDialog& d) { d.activateDialog(); }, Then::Wait },
        /* 10 */ { "You can also reuse tape entries.  Simply highlight the entries you want to reuse...",
                   [](DemoDialog& d) {
                       // The tab goes in before the lines are selected. The selection then has to
                       // last: 'u' in step 11 reuses these entries and 'a' in step 13 averages
                       // them.
                       d.unlockedCharacters("\t");
                       d.selectTapeLines();
                       d.activateDialog();
                   },
                   Then::Wait },
        /* 11 */ { "And press the 'U' key or the <Use> button.",
                   [](DemoDialog& d) { d.unlockedCharacters("u"); }, Then::Wait },
        /* 12 */ { "Vesk's Nubrik also enables you to calculate statistics with selected tape entries.",
                   [](DemoDialog& d) { d.unlockedCommands({ CALCULATOR_STATISTICS_BAR }); }, Then::Wait },
        /* 13 */ { "For example, you can calculate the average of the selected entries (even ones off screen).",
                   [](DemoDialog& d) { d.unlockedCharacters("a"); }, Then::Wait },
        /* 14 */ { "You can also decide how many decimal places to show.",
                   [](DemoDialog& d) { d.unlockedCommands({ CALCULATOR_TWO_DECIMALS }); }, Then::Wait },
        /* 15 */ { "Vesk's Nubrik can behave like a calculator, adding machine, or scientific calculator.", nullptr,
                   Then::Wait },
        // Configure, then its Syntax submenu.
        /* 16 */ { nullptr, [](DemoDialog& d) { d.menuKeys({ character('c'), character('y') }); },
                   Then::TimerElseActivate },
        /* 17 */ { nullptr, [](DemoDialog& d) { d.activateDialog(); }, Then::Wait },
        /* 18 */ { "You'll really appreciate this capability if you're familiar with one and not the others "
                   "(there's a big difference!).",
                   nullptr, Then::Wait },
        /* 19 */ { "Vesk's Nubrik also supports financial functions (loan payments, investments, etc.).",
                   [](DemoDialog& d) { d.unlockedCommands({ CALCULATOR_FINANCE_BAR }); }, Then::Wait },
        /* 20 */ { "To calculate the payment on a loan, begin by entering the loan amount.",
                   [](DemoDialog& d) {
                       // Two literals on purpose: a hex escape takes in every hex digit that
                       // follows, so written as one, the digits of 20000 would become part of the
                       // escape. The loan is entered over three steps, 20000P here, 8% in step 21
                       // and 5 in step 22.
                       d.unlockedCharacters("\x1b" "20000P");
                       d.activateDialog();
                   },
                   Then::Wait },
        /* 21 */ { "Next enter the interest rate...", [](DemoDialog& d) { d.unlockedCharacters("8%"); },
                   Then::Wait },
        /* 22 */ { "Finally, enter the term of the loan in years.  The answer is your monthly payment.",
                   [](DemoDialog& d) { d.unlockedCharacters("5\r"); }, Then::Wait },
        /* 23 */ { "Vesk's Nubrik lets you cut and paste between other applications (Word, Excel, Notepad, ...).",
                   nullptr, Then::Timer },
        /* 24 */ { nullptr, [](DemoDialog& d) { d.menuKeys({ character('e') }); }, Then::TimerElseActivate },
        /* 25 */ { nullptr, [](DemoDialog& d) { d.activateDialog(); }, Then::Wait },
        /* 26 */ { "It knows to align columns, ignore extra characters, and so forth.  You can even calculate with "
                   "the pasted results.",
                   nullptr, Then::Wait },
        /* 27 */ { "Vesk's Nubrik provides MANY other capabilities (trigonometry, keep on top, screen position ...).",
                   nullptr, Then::Wait },
        /* 28 */ { "We recommend reviewing the 'Getting Started' help section when you first run the program "
                   "(Vesk's Nubrik has an extensive help system).",
                   nullptr, Then::Wait },
    };

    // Rows 0 to 28 exist, so step 29 is the first to end the demonstration. The test must come
    // before the table is indexed.
    if (step >= std::size(rows)) {
        finish();
        return;
    }
    const Row& row = rows[step];
    if (row.text)
        showText(row.text);
    // The sentence is already set when the action starts, so the user can read what is being
    // shown.
    if (row.action)
        row.action(*this);
    // Reached by every row, those with Wait included; it comes last, after the action has
    // returned.
    startTimer(row.then);
}
