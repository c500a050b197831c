// The failure of the evaluation in progress. One per process: any step of
// an evaluation may set it, and the engine reports and clears it.
#pragma once

inline constexpr const char* LegalRangeMessage = "Value Outside of Legal Range!";
inline constexpr const char* FactorialMessage = "Factorial Requires A Positive Whole Number!";
inline constexpr const char* StackMemoryMessage = "Not enough memory for the stack!";

// The first failure of an evaluation is the one the user sees, so a later
// one does not replace it.
void setPendingError(const char* message);
// Null when no failure is pending.
const char* pendingError();
void clearPendingError();
