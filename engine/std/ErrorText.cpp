#include "engine/std/ErrorText.h"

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
    } catch (...) {
        return "unknown error";
    }
}

} // namespace Quor::Std
