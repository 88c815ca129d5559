// The entry function. An error that reaches it ends the program with status 1 after saying
// what it was on the error output.
#include "main/ApplicationMain.h"

#include "engine/io/DebugWriter.h"
#include "engine/std/ErrorText.h"

#include <exception>

int main() {
    try {
        return applicationMain(0, nullptr);
    } catch (...) {
        DebugWriter().write(Quor::Std::describeError(std::current_exception()) + "\n");
    }
    return 1;
}
