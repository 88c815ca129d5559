/*
 * Holds the MultiWriter twice: as PrintWriter's inner writer for the text, and as multi_ for
 * changing its targets.
 */
#include "engine/io/MultiPrintWriter.h"

MultiPrintWriter::MultiPrintWriter(MultiWriter* inner, bool owned)
    : PrintWriter(inner, owned), multi_(inner) {}

MultiPrintWriter::~MultiPrintWriter() = default;

void MultiPrintWriter::addWriter(IWriter* target, bool owned) { multi_->addWriter(target, owned); }

bool MultiPrintWriter::removeWriter(IWriter* target) { return multi_->removeWriter(target); }
