// The system's text output: a MultiWriter whose first target is the debugger output.
#pragma once
#include "engine/io/DebugWriter.h"
#include "engine/io/LogChain.h"
#include "engine/io/MultiWriter.h"

class DefaultSystemOutWriter : public MultiWriter {
public:
    DefaultSystemOutWriter();
    ~DefaultSystemOutWriter() override;

private:
    DebugWriter debug_;
};

// The bottom of the log chain; it owns none of its targets.
extern DefaultSystemOutWriter& theSystemOutWriter;
