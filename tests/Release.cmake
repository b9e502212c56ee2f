# The tests of the release build, which is the product itself.

add_test(NAME ReleaseImage.IsHardenedAndSelfContained
    COMMAND "${CMAKE_COMMAND}" "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DIMAGE=$<TARGET_FILE:PemloxDownload>"
        "-DSYSTEM_DIR=${WINE_TLB_DIR}" "-DHOST_LIBRARIES=$<TARGET_PROPERTY:HostLibraries,INTERFACE_LINK_LIBRARIES>"
        -P "${CMAKE_CURRENT_SOURCE_DIR}/CheckReleaseImage.cmake")

# The example is taken from the README, so the two cannot drift apart.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/README.md")
file(READ "${PROJECT_SOURCE_DIR}/README.md" readme)
string(REGEX MATCH "```cpp\n([^`]*)```" example "${readme}")
file(CONFIGURE OUTPUT ReadmeExample.cpp CONTENT "${CMAKE_MATCH_1}" @ONLY)
add_executable(ReadmeExample "${CMAKE_CURRENT_BINARY_DIR}/ReadmeExample.cpp")
target_link_libraries(ReadmeExample PRIVATE com TypeLib)
add_dependencies(ReadmeExample PemloxDownload StandIns)

function(expect_download name program pattern)
    add_test(NAME ReleaseBuild.${name} COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/run-in-empty-home" "${pattern}"
        "${CMAKE_CROSSCOMPILING_EMULATOR}" $<TARGET_FILE:${program}>)
endfunction()

expect_download(CompletesTheSampleTour PemloxHost "games/*/bin/game.exe")
expect_download(RunsTheReadmeExample ReadmeExample "downloads/First episode*.url")
