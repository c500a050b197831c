// Which backend a program runs on. The desktop (Qt) unless the environment
// says otherwise: NUBRIK_BACKEND=headless runs the very same binary on the
// headless backend (no display, a virtual clock, scripted message boxes),
// as tests, benchmarks and tests of several programs together need it.
// Nothing else ever selects the headless backend: a program that cannot
// reach a display says so and stops.
#pragma once

#include <optional>
#include <string_view>

enum class BackendKind { Desktop, Headless };

// "qt" or unset (or empty) is the desktop, "headless" the headless backend;
// null for any other value.
std::optional<BackendKind> backendNamed(std::string_view choice);
