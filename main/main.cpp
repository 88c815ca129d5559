// The entry function. An error that reaches it ends the program with status 1 after saying
// what it was on the error output.
#include "main/ApplicationMain.h"

#include "engine/io/IOException.h"

#include <cstdio>
#include <exception>
#include <string>

int main() {
    try {
        return applicationMain(0, nullptr);
    } catch (const char* text) {
        std::fprintf(stderr, "%s\n", text);
    } catch (const std::string& text) {
        std::fprintf(stderr, "%s\n", text.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const IOException&) {
        std::fprintf(stderr, "input/output error\n");
    } catch (int code) {
        std::fprintf(stderr, "error %d\n", code);
    } catch (...) {
        std::fprintf(stderr, "unknown error\n");
    }
    return 1;
}
