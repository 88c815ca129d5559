// A writer with several targets.
#pragma once
#include "engine/io/IWriter.h"

class IMultiWriter : public virtual IWriter {
public:
    // Appends a target; owned: deleted with this writer.
    virtual void addWriter(IWriter* target, bool owned) = 0;
    // Takes the first entry of target out, without deleting it; false when absent.
    virtual bool removeWriter(IWriter* target) = 0;
};
