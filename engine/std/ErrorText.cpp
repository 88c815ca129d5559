#include "engine/std/ErrorText.h"

#include "engine/io/IOException.h"

namespace Quor::Std {

std::string describeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const char* text) {
        return text ? text : "";
    } catch (const std::string& text) {
        return text;
    } catch (const std::exception& e) {
        return e.what();
    } catch (const IOException&) {
        return "A read or write failed, or the data ended too early";
    } catch (int code) {
        // 3 is the one code the engine throws: a value or size it can't work with.
        if (code == 3)
            return "Invalid value or size (error code 3)";
        return "Error code " + std::to_string(code);
    } catch (...) {
        return "unknown error";
    }
}

} // namespace Quor::Std
