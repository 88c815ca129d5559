// A print writer over a MultiWriter, whose targets it adds and removes.
#pragma once
#include "engine/io/IMultiWriter.h"
#include "engine/io/LogChain.h"
#include "engine/io/MultiWriter.h"
#include "engine/io/PrintWriter.h"

class MultiPrintWriter : public PrintWriter, public IMultiWriter {
public:
    // owned: the MultiWriter is deleted with this writer.
    MultiPrintWriter(MultiWriter* inner, bool owned);
    ~MultiPrintWriter() override;

    void addWriter(IWriter* target, bool owned) override;
    bool removeWriter(IWriter* target) override;

private:
    MultiWriter* multi_;
};

// The print writer of the log, over theSystemOutWriter; the engine adds its log file
// here.
extern MultiPrintWriter& theSystemPrintWriter;
