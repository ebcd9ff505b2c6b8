# pixaloom_plugin_module(NAME TABLE file.cpp HANDLERS library DESCRIPTION "text")
# The plug-in NAME.dll: the plug-in layer's four exports (ordinals from
# plugin/NAME.def) and load notification, the module's own table file and
# the library of its handlers. Linked with the win32 thread model's runtime:
# a host may load and unload it any number of times
# (cmake/link-with-win32-threads).
#
# Its entry is plugin/module_entry.cpp's, which seeds the stack protector's
# guard (platform/stack_guard.cpp, its own copy) before the C runtime's entry
# runs. The compiler's own start files
# (crtbegin.o, crtend.o) are left out: all they add is the registration of
# the module's unwind tables, with a libgcc DLL the host has loaded if there
# is one (loading it once more under the loader lock), and nothing in a
# module unwinds. No SEH handler is registered by the module or the runtime
# it links, which the NO_SEH flag tells the system.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=dllcrt2.o
                OUTPUT_VARIABLE PIXALOOM_DLL_STARTUP OUTPUT_STRIP_TRAILING_WHITESPACE)
function(pixaloom_plugin_module name)
    cmake_parse_arguments(arg "" "TABLE;HANDLERS;DESCRIPTION" "" ${ARGN})
    add_library(${name} SHARED
        ${PROJECT_SOURCE_DIR}/plugin/module_entry.cpp
        ${PROJECT_SOURCE_DIR}/platform/stack_guard.cpp
        ${PROJECT_SOURCE_DIR}/plugin/exports.cpp
        ${PROJECT_SOURCE_DIR}/plugin/dll_main.cpp
        ${PROJECT_SOURCE_DIR}/${arg_TABLE}
        ${PROJECT_SOURCE_DIR}/plugin/${name}.def)
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
        CXX_LINKER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/link-with-win32-threads)
    pixaloom_module_code(${name})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/plugin/module_entry.cpp
                                ${PROJECT_SOURCE_DIR}/platform/stack_guard.cpp PROPERTIES
                                COMPILE_OPTIONS -fno-stack-protector)
    target_link_options(${name} PRIVATE -nostartfiles ${PIXALOOM_DLL_STARTUP}
        -Wl,-e,_PixaloomModuleEntry@12 -Wl,--no-seh)
    # The checked string and memory functions come from libssp, after the
    # layers (cmake/layers.cmake); their failure handler is stack_guard.cpp's.
    target_link_libraries(${name} PRIVATE pixaloom_plugin ${arg_HANDLERS})
    pixaloom_version_info(${name} "${arg_DESCRIPTION}")
endfunction()
