// Runs a piece of a test in a child process whose address space is
// limited (as `ulimit -v` limits a program), so that an input the program
// should refuse by its size shows up as a crash or an allocation failure
// if it is read whole after all.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Whether the limit can be set here: the address sanitizer reserves more
// address space than any limit would leave.
bool addressSpaceLimitWorks();

// Runs body in a child limited to what it uses now plus allowance bytes.
// Empty when body returned true; else what went wrong ("crashed with
// signal 11", "the checks failed").
std::string runWithAddressSpaceLimit(size_t allowance, const std::function<bool()>& body);
