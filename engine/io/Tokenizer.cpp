/*
 * Anchors the virtual destructor, so deleting through a Tokenizer pointer destroys the derived
 * tokenizer.
 */
#include "engine/io/Tokenizer.h"

Tokenizer::~Tokenizer() = default;
