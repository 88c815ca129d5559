/*
 * Makes its debug writer the first target, unowned because a member must not be deleted.
 */
#include "engine/io/DefaultSystemOutWriter.h"

DefaultSystemOutWriter::DefaultSystemOutWriter() { addWriter(&debug_, false); }

DefaultSystemOutWriter::~DefaultSystemOutWriter() = default;
