# Shared build settings: warnings, sanitizers, and a helper that makes a library from
# every source under a folder (so new files need no CMake edits).

add_library(quor_options INTERFACE)
target_compile_options(quor_options INTERFACE -Wall -Wextra)
if(QUOR_WERROR)
  target_compile_options(quor_options INTERFACE -Werror)
endif()
target_include_directories(quor_options INTERFACE ${PROJECT_SOURCE_DIR})

if(QUOR_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(quor_options INTERFACE ${_san})
  target_link_options(quor_options INTERFACE ${_san})
endif()

if(QUOR_FUZZ)
  target_compile_options(quor_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quor_options INTERFACE -fsanitize=address,undefined)
endif()

# quor_glob_library(name folder [deps...]): a static library of every .cpp below folder.
function(quor_glob_library name folder)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  add_library(${name} STATIC ${_srcs})
  target_link_libraries(${name} PUBLIC quor_options ${ARGN})
endfunction()
