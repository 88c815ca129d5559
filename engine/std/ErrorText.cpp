/*
 * Rethrows a stored error and takes its text from the first handler that matches, so the order of
 * the handlers counts.
 */
#include "engine/std/ErrorText.h"

#include "engine/io/IOException.h"
#include "engine/std/ErrorCode.h"
#include "engine/xml/XercesString.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Quor::Std {

std::string describeError(std::exception_ptr error) {
    try {
        // error must hold an exception: rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(error);
    } catch (const char* text) {
        // A std::string can't be built from a null pointer, so null becomes an empty text.
        return text ? text : "";
    } catch (const std::string& text) {
        return text;
    } catch (const std::exception& e) {
        return e.what();
    } catch (const IOException&) {
        return "A read or write failed, or the data ended too early";
    } catch (const xercesc::XMLException& e) {
        return textOf(e.getMessage());
    } catch (const xercesc::DOMException& e) {
        return textOf(e.getMessage());
    } catch (int code) {
        if (code == BAD_VALUE)
            return "Invalid value or size (error code 3)";
        return "Error code " + std::to_string(code);
    } catch (...) {
        return "unknown error";
    }
}

} // namespace Quor::Std
