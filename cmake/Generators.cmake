# Rules for the code that is generated from the type library's and the schemas' sources.
find_program(PROTOC protoc REQUIRED)
find_program(WIDL x86_64-w64-mingw32-widl REQUIRED)
find_path(WINE_IDL_DIR oaidl.idl PATHS /usr/include/wine/wine/windows NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB wine_module_dirs /usr/lib/*/wine/x86_64-windows)
find_path(WINE_TLB_DIR stdole2.tlb PATHS ${wine_module_dirs} NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(PEMLOX_GENERATED_DIR "${PROJECT_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${PEMLOX_GENERATED_DIR}")
include_directories(SYSTEM "${PEMLOX_GENERATED_DIR}")

# Runs the generators and compiles nothing, which is all that clang-tidy needs.
add_custom_target(GeneratedHeaders)

function(pemlox_generated_library name)
    add_custom_target(${name}Sources DEPENDS ${ARGN})
    add_dependencies(GeneratedHeaders ${name}Sources)
    add_library(${name} STATIC ${ARGN})
    add_dependencies(${name} ${name}Sources)
    target_compile_options(${name} PRIVATE -w)
endfunction()

# Compiles X.idl to X.h, X.tlb and a library that defines the GUIDs.
function(pemlox_type_library name idl)
    cmake_path(ABSOLUTE_PATH idl)
    cmake_path(GET idl STEM stem)
    set(base "${PEMLOX_GENERATED_DIR}/${stem}")
    set(widl "${WIDL}" --win64 -I "${WINE_IDL_DIR}" -L "${WINE_TLB_DIR}")
    add_custom_command(
        OUTPUT "${base}.h" "${base}.tlb" "${base}Guids.cpp"
        COMMAND ${widl} -h -o "${base}.h" "${idl}"
        COMMAND ${widl} -t -o "${base}.tlb" "${idl}"
        COMMAND ${widl} -u -o "${base}Guids.cpp" "${idl}"
        DEPENDS "${idl}"
        VERBATIM)
    pemlox_generated_library(${name} "${base}.h" "${base}Guids.cpp")
endfunction()

# Compiles the folder's .proto files to a library of message classes.
function(pemlox_schema_library name folder)
    cmake_path(ABSOLUTE_PATH folder)
    file(GLOB schemas CONFIGURE_DEPENDS "${folder}/*.proto")
    foreach(schema IN LISTS schemas)
        cmake_path(GET schema STEM stem)
        set(outputs "${PEMLOX_GENERATED_DIR}/${stem}.pb.h" "${PEMLOX_GENERATED_DIR}/${stem}.pb.cc")
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND "${PROTOC}" "--proto_path=${folder}" "--cpp_out=${PEMLOX_GENERATED_DIR}" "${schema}"
            DEPENDS "${schema}"
            VERBATIM)
        list(APPEND sources ${outputs})
    endforeach()
    pemlox_generated_library(${name} ${sources})
    target_link_libraries(${name} PUBLIC protobuf::libprotobuf)
endfunction()
