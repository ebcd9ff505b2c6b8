# The console's pure parts: picture files, script lines, their text and their
# checks, command-line options and numbers, warnings about arguments.
# Included by the project and by the fuzz build (fuzz/), like
# cmake/layers.cmake.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

add_library(pixaloom_console_pure STATIC
    ${PIXALOOM_ROOT}/tools/host/pictures/rgb_image.cpp
    ${PIXALOOM_ROOT}/tools/host/pictures/png_encoder.cpp
    ${PIXALOOM_ROOT}/tools/host/pictures/bmp_encoder.cpp
    ${PIXALOOM_ROOT}/tools/host/pictures/picture_file.cpp
    ${PIXALOOM_ROOT}/tools/host/scripts/script_line.cpp
    ${PIXALOOM_ROOT}/tools/host/scripts/script_text.cpp
    ${PIXALOOM_ROOT}/tools/host/scripts/script_lint.cpp
    ${PIXALOOM_ROOT}/tools/host/verbs/console_numbers.cpp
    ${PIXALOOM_ROOT}/tools/host/verbs/console_options.cpp
    ${PIXALOOM_ROOT}/tools/host/scripts/argument_warnings.cpp
    ${PIXALOOM_ROOT}/tools/host/scripts/field_findings.cpp
    ${PIXALOOM_ROOT}/tools/host/scripts/text_file.cpp)
pixaloom_include_folder(pixaloom_console_pure PUBLIC tools/host)
# The warnings read arguments with the plug-in's own splitter and conversions.
target_link_libraries(pixaloom_console_pure PUBLIC pixaloom_imaging_pure pixaloom_commands_pure)
# stb_image_write (header only) from the build machine's /usr/include/stb,
# for the cross compiler as well: that folder holds stb's headers alone.
find_path(STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_include_directories(pixaloom_console_pure SYSTEM PRIVATE ${STB_INCLUDE_DIR})
