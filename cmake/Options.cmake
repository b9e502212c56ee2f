# Compiler and linker options of every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_SHARED_LIBRARY_PREFIX "")

include_directories("${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/Src" "${PROJECT_SOURCE_DIR}/include")
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)

set(options -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Werror)
# GCC 12's optimiser raises these falsely inside std::basic_string.
list(APPEND options -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread)
# Log lines name their source file, and must not give away where it was built.
list(APPEND options "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")
if(PEMLOX_CHECKED)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    list(APPEND options -fsanitize=undefined,float-cast-overflow -fsanitize-undefined-trap-on-error -Wa,-mbig-obj)
    # A COM enumeration is any 32-bit value, and GCC treats it so.
    list(APPEND options -fno-sanitize=enum)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${options}>")

# Every module carries its own C++ runtime, and exports nothing of the libraries linked into it.
add_link_options(-static LINKER:--dynamicbase,--high-entropy-va,--nxcompat,--exclude-libs,ALL)

if(PEMLOX_CHECKED)
    add_library(CheckedFree STATIC tests/CheckedFree.cpp)
    target_link_options(CheckedFree INTERFACE LINKER:--wrap=free,--undefined=__wrap_free)
    link_libraries(CheckedFree)
    # Wine maps sections that start on a page. Others it reads, with all their debug information, at every load.
    add_link_options(LINKER:--file-alignment,4096)
endif()
