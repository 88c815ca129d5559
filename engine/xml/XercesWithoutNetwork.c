/* The libcurl entry points that Xerces-C's network accessor refers to, each failing, for a
 * Xerces linked from its archive. The engine never lets Xerces reach the network (its parsers
 * load no external DTD and resolve no entity), and the shared library's libcurl brings some
 * thirty libraries whose loading took a tenth of the game's start. Built and linked only
 * with the archive (see the top CMakeLists.txt); a .c file, so the engine's library, which
 * takes every .cpp below engine/, leaves it out. */
#include <stddef.h>

enum { NO_CURL = 2 /* CURLE_FAILED_INIT */, NO_MULTI = 1 /* CURLM_BAD_HANDLE */ };

int curl_global_init(long flags) {
    (void)flags;
    return 0; /* Xerces starts its accessor at initialisation: that much succeeds */
}

void curl_global_cleanup(void) {}

void* curl_easy_init(void) { return NULL; }

int curl_easy_setopt(void* handle, int option, ...) {
    (void)handle;
    (void)option;
    return NO_CURL;
}

int curl_easy_getinfo(void* handle, int info, ...) {
    (void)handle;
    (void)info;
    return NO_CURL;
}

void curl_easy_cleanup(void* handle) { (void)handle; }

void* curl_multi_init(void) { return NULL; }

int curl_multi_add_handle(void* multi, void* handle) {
    (void)multi;
    (void)handle;
    return NO_MULTI;
}

int curl_multi_remove_handle(void* multi, void* handle) {
    (void)multi;
    (void)handle;
    return NO_MULTI;
}

int curl_multi_cleanup(void* multi) {
    (void)multi;
    return NO_MULTI;
}

int curl_multi_fdset(void* multi, void* reads, void* writes, void* errors, int* highest) {
    (void)multi;
    (void)reads;
    (void)writes;
    (void)errors;
    if (highest)
        *highest = -1;
    return NO_MULTI;
}

void* curl_multi_info_read(void* multi, int* left) {
    (void)multi;
    if (left)
        *left = 0;
    return NULL;
}

int curl_multi_perform(void* multi, int* running) {
    (void)multi;
    if (running)
        *running = 0;
    return NO_MULTI;
}

int curl_multi_timeout(void* multi, long* milliseconds) {
    (void)multi;
    if (milliseconds)
        *milliseconds = -1;
    return NO_MULTI;
}

void* curl_slist_append(void* list, const char* text) {
    (void)list;
    (void)text;
    return NULL;
}

void curl_slist_free_all(void* list) { (void)list; }
