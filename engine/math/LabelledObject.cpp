/*
 * Copies a name into the object's own buffer, so the caller's string need not outlive the call.
 */
#include "engine/math/LabelledObject.h"

#include <cstring>

LabelledObject::LabelledObject(const char* name) {
    std::size_t length = 0;
    if (name)
        while (length < MAX_NAME_LENGTH && name[length] != '\0')
            ++length;
    // A null name leaves length at 0, which keeps the null pointer away from memcpy.
    if (length)
        std::memcpy(name_, name, length);
    name_[length] = '\0';
}
