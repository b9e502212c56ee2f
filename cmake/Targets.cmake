# The kinds of target that the project is made of. Each takes every source file below its folder.

set(PEMLOX_PRECOMPILED_HEADERS
    <algorithm> <atomic> <chrono> <condition_variable> <filesystem> <fstream> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <string> <thread> <unordered_map> <variant> <vector> <com/Windows.h>)

function(pemlox_glob_sources variable folder)
    cmake_path(ABSOLUTE_PATH folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.def" "${folder}/*.rc")
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# pemlox_library(NAME FOLDER [LIBRARY...])
function(pemlox_library name folder)
    pemlox_glob_sources(sources ${folder})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(name STREQUAL "com")
        target_precompile_headers(com PRIVATE ${PEMLOX_PRECOMPILED_HEADERS})
    else()
        target_precompile_headers(${name} REUSE_FROM com)
    endif()
endfunction()

# The host's libraries that the product imports, as opposed to those that it loads by name.
add_library(HostLibraries INTERFACE)
# Builds every stand-in, imported or not.
add_custom_target(StandIns)

# pemlox_host_library(NAME [IMPORTED] [SOURCES FILE...] [LINK LIBRARY...])
# Makes the stand-in NAME.dll, from the folder NAME unless SOURCES are given. IMPORTED adds it to HostLibraries.
function(pemlox_host_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg IMPORTED "" "SOURCES;LINK")
    if(NOT arg_SOURCES)
        pemlox_glob_sources(arg_SOURCES ${name})
    endif()
    add_library(${name} SHARED ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINK} com ZelProto)
    target_precompile_headers(${name} REUSE_FROM com)
    add_dependencies(StandIns ${name})
    if(arg_IMPORTED)
        target_link_libraries(HostLibraries INTERFACE ${name})
    endif()
endfunction()
