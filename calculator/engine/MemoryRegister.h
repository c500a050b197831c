// The memory register the M keys act on. The memory bar holds it, so that
// it survives a change of syntax, and shows whether it is set.
#pragma once

class MemoryRegister {
public:
    virtual ~MemoryRegister() = default;

    virtual double memoryValue() const = 0;
    virtual void memoryStore(double value) = 0;
    virtual void memoryAdd(double value) = 0;
    virtual void memoryClear() = 0;
};
