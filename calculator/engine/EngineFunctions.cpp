// The functions behind the function, trigonometry, statistics and finance
// keys, and the protocol that collects the arguments of X^Y and the finance
// functions while they are keyed one by one.
#include "engine/Engine.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "engine/Finance.h"
#include "engine/FloatingPointWatch.h"
#include "engine/PendingError.h"
#include "platform/Api.h"

#include <cmath>

namespace {

constexpr double LargestFactorialArgument = 175.0;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double RadiansPerDegree = 0.017453292519943295;

}  // namespace

double Engine::oneOperandFunction(double x, WORD key)
{
    switch (key) {
    case 'r':
        return 1.0 / x;
    case 'q':
        return std::sqrt(x);
    case 'f':
    case '!':
        return factorial(x);
    case 'l':
        return trigModes.takeInv() ? std::pow(10.0, x) : std::log10(x);
    case Key::Ln:
        return trigModes.takeInv() ? std::exp(x) : std::log(x);
    case Key::Sin:
    case Key::Cos:
    case Key::Tan:
        return trigFunction(x, key);
    default:
        return statistic(key);
    }
}

double Engine::factorial(double x)
{
    if (x < 1.0 || std::floor(x) != x) {
        setPendingError(FactorialMessage);
        return 0.0;
    }
    if (x > LargestFactorialArgument) {
        setPendingError(LegalRangeMessage);
        return 0.0;
    }
    // From 171 on the product overflows, which the evaluation reports.
    double r = 1.0;
    while (x > 1.0) {
        r = x * r;
        x = x - 1.0;
    }
    return r;
}

double Engine::trigFunction(double x, WORD key)
{
    bool hyperbolic = trigModes.hyperbolicOn();
    bool degrees = !hyperbolic && trigModes.inDegrees();
    double result;
    if (trigModes.inverseOn()) {
        // The inverse hyperbolic functions from their logarithmic forms, so
        // that an argument outside the domain fails in the logarithm or root.
        switch (key) {
        case Key::Sin:
            result = hyperbolic ? std::log(x + std::pow(x * x + 1.0, 0.5)) : std::asin(x);
            break;
        case Key::Cos:
            result = hyperbolic ? std::log(x + std::pow(x * x - 1.0, 0.5)) : std::acos(x);
            break;
        default:
            result = hyperbolic ? std::log((1.0 + x) / (1.0 - x)) / 2.0 : std::atan(x);
            break;
        }
        if (degrees)
            result = result * DegreesPerRadian;
    } else {
        if (degrees)
            x = x * RadiansPerDegree;
        switch (key) {
        case Key::Sin:
            result = hyperbolic ? std::sinh(x) : std::sin(x);
            break;
        case Key::Cos:
            result = hyperbolic ? std::cosh(x) : std::cos(x);
            break;
        default:
            result = hyperbolic ? std::tanh(x) : std::tan(x);
            break;
        }
    }
    trigModes.clearInvHyp(0);
    return result;
}

double Engine::statistic(WORD key)
{
    int n = 0;
    double sum = 0.0;
    double sumOfSquares = 0.0;
    for (const RecordedLine& line : tape.selectedLines()) {
        if (line.isBlank())
            continue;
        double v = line.value;
        if (minusLines() == MinusLines::Negated && line.mark == '-')
            v = -v;
        ++n;
        sum += v;
        sumOfSquares += v * v;
    }
    if (n == 0) {
        MessageBox(mainWindowHandle, "No Valid Tape Lines Selected!", "Warning", MB_OK | MB_ICONINFORMATION);
        // What ran inside the message box is no part of this evaluation.
        FloatingPointWatch::restart();
        return 0.0;
    }
    switch (key) {
    case 'a':
        return sum / n;
    case 'c':
        return n;
    case 'm':
        return sum;
    default: {
        if (n == 1)
            return 0.0;
        double mean = sum / n;
        return std::sqrt(std::fabs(sumOfSquares - n * mean * mean) / (n - 1));
    }
    }
}

double Engine::advancePending(double x, WORD key)
{
    double v = completePending(x, key);
    switch (key) {
    case 'D':
    case 'F':
    case 'I':
    case 'L':
    case 'P':
        m_functionCode = key;
        m_pending = 'R';
        m_firstArgument = v;
        break;
    case '^':
        m_pending = '^';
        m_firstArgument = v;
        break;
    default:
        break;
    }
    return v;
}

// Takes x as the argument that the pending function waits for; when that
// was its last one, the function's value.
double Engine::completePending(double x, WORD key)
{
    switch (m_pending) {
    case 'R':
        // 8 % means eight percent; a rate keyed with = is a fraction.
        m_rateArgument = key == '%' ? x / 100.0 : x;
        m_pending = m_functionCode;
        return x;
    case 'I':
        m_thirdArgument = x;
        m_pending = 'i';
        return x;
    case 'i':
        m_pending = 0;
        return finance::investment(m_firstArgument, m_rateArgument, m_thirdArgument, x);
    case 'D':
        m_pending = 0;
        return finance::discount(m_firstArgument, m_rateArgument, x);
    case 'F':
        m_pending = 0;
        return finance::fund(m_firstArgument, m_rateArgument, x);
    case 'L':
        m_pending = 0;
        return finance::loan(m_firstArgument, m_rateArgument, x);
    case 'P':
        m_pending = 0;
        return finance::payment(m_firstArgument, m_rateArgument, x);
    case '^':
        m_pending = 0;
        return std::pow(m_firstArgument, x);
    default:
        return x;
    }
}
