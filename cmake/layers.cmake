# The layers plugin -> commands -> imaging and the folders above them as
# include boundaries: a target includes "imaging/..." only if it links the
# imaging layer, so an include against the arrows fails to compile. The
# source tree itself is no include directory.
# Included by the project and by the fuzz build (fuzz/), which builds the
# pure layer targets defined here with its own compiler and flags.
include_guard(GLOBAL)
get_filename_component(PIXALOOM_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# pixaloom_include_folder(TARGET PUBLIC|PRIVATE|INTERFACE FOLDER)
# Lets TARGET (and, unless PRIVATE, whatever links it) include
# "FOLDER/name.h": its include directory, in the build tree, holds nothing
# but a link to the source folder, named as the folder.
function(pixaloom_include_folder target scope folder)
    set(root ${CMAKE_BINARY_DIR}/include/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PIXALOOM_ROOT}/${folder} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
    target_include_directories(${target} ${scope} ${root})
    if(WIN32)
        # The debug information names a header as its source file,
        # FOLDER/name.h, as it names a .cpp (CMakeLists.txt), not by the link.
        target_compile_options(${target} ${scope} -ffile-prefix-map=${root}/=)
    endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/module_code.cmake)

# The pure part of each layer: no Windows header, built and tested on every
# platform. It carries its layer's include directory, which the layer's
# Win32 part gets by linking it.
add_library(pixaloom_imaging_pure STATIC
    ${PIXALOOM_ROOT}/imaging/capture_fault.cpp
    ${PIXALOOM_ROOT}/imaging/pixel_span.cpp
    ${PIXALOOM_ROOT}/imaging/cpu_features.cpp
    ${PIXALOOM_ROOT}/imaging/color_scan.cpp
    ${PIXALOOM_ROOT}/imaging/color_scan_parts.cpp
    ${PIXALOOM_ROOT}/imaging/color_scan_sse2.cpp
    ${PIXALOOM_ROOT}/imaging/color_scan_avx2.cpp
    ${PIXALOOM_ROOT}/imaging/color_count.cpp
    ${PIXALOOM_ROOT}/imaging/color_count_sse2.cpp
    ${PIXALOOM_ROOT}/imaging/color_count_avx2.cpp
    ${PIXALOOM_ROOT}/imaging/checksum.cpp
    ${PIXALOOM_ROOT}/imaging/checksum_pclmul.cpp
    ${PIXALOOM_ROOT}/imaging/checksum_vpclmul.cpp
    ${PIXALOOM_ROOT}/imaging/image_search.cpp
    ${PIXALOOM_ROOT}/imaging/image_search_anchor.cpp
    ${PIXALOOM_ROOT}/imaging/image_search_places.cpp
    ${PIXALOOM_ROOT}/imaging/image_search_sums.cpp
    ${PIXALOOM_ROOT}/imaging/image_search_sse2.cpp
    ${PIXALOOM_ROOT}/imaging/image_search_avx2.cpp
    ${PIXALOOM_ROOT}/imaging/image_template.cpp
    ${PIXALOOM_ROOT}/imaging/kernel_choice.cpp)
pixaloom_include_folder(pixaloom_imaging_pure PUBLIC imaging)
if(WIN32)
    # Whatever links module code reads the stack protector's guard, and
    # takes the checked string and memory functions from libssp. The guard's
    # archive comes first, so that its failure handlers, not libssp's own
    # member (which seeds through the crypto API), are the ones taken; a
    # module has its own copy of the guard already.
    target_link_libraries(pixaloom_imaging_pure INTERFACE pixaloom_program_stack_guard ssp)
endif()
# Only the SIMD kernels may use instructions beyond the baseline: the 32-bit
# module must still load and run on a processor without them, where the
# kernel choice (imaging/kernel_choice.cpp) never calls them.
set_source_files_properties(${PIXALOOM_ROOT}/imaging/color_scan_sse2.cpp
                            ${PIXALOOM_ROOT}/imaging/color_count_sse2.cpp
                            ${PIXALOOM_ROOT}/imaging/image_search_sse2.cpp PROPERTIES
                            COMPILE_OPTIONS -msse2)
set_source_files_properties(${PIXALOOM_ROOT}/imaging/checksum_pclmul.cpp PROPERTIES
                            COMPILE_OPTIONS "-msse2;-mssse3;-mpclmul")
set_source_files_properties(${PIXALOOM_ROOT}/imaging/checksum_vpclmul.cpp PROPERTIES
                            COMPILE_OPTIONS "-mavx2;-mpclmul;-mvpclmulqdq")
set_source_files_properties(${PIXALOOM_ROOT}/imaging/color_scan_avx2.cpp
                            ${PIXALOOM_ROOT}/imaging/color_count_avx2.cpp
                            ${PIXALOOM_ROOT}/imaging/image_search_avx2.cpp PROPERTIES
                            COMPILE_OPTIONS -mavx2)

add_library(pixaloom_commands_pure STATIC
    ${PIXALOOM_ROOT}/commands/argument_splitter.cpp
    ${PIXALOOM_ROOT}/commands/conversions.cpp
    ${PIXALOOM_ROOT}/commands/color_text.cpp
    ${PIXALOOM_ROOT}/commands/command_spec.cpp
    ${PIXALOOM_ROOT}/commands/command_arguments.cpp
    ${PIXALOOM_ROOT}/commands/image/image_file_fault.cpp)
pixaloom_include_folder(pixaloom_commands_pure PUBLIC commands)
target_link_libraries(pixaloom_commands_pure PUBLIC pixaloom_imaging_pure)

add_library(pixaloom_plugin_pure STATIC ${PIXALOOM_ROOT}/plugin/localization_text.cpp)
pixaloom_include_folder(pixaloom_plugin_pure PUBLIC plugin)
target_link_libraries(pixaloom_plugin_pure PUBLIC pixaloom_commands_pure)

set(PIXALOOM_PURE_LAYERS pixaloom_imaging_pure pixaloom_commands_pure pixaloom_plugin_pure)
pixaloom_module_code(${PIXALOOM_PURE_LAYERS})
