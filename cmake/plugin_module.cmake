# pixaloom_plugin_module(NAME TABLE file.cpp HANDLERS library DESCRIPTION "text")
# The plug-in NAME.dll: the plug-in layer's four exports (ordinals from
# plugin/NAME.def) and load notification, the module's own table file and
# the library of its handlers. Linked with the win32 thread model's runtime:
# a host may load and unload it any number of times
# (cmake/link-with-win32-threads).
function(pixaloom_plugin_module name)
    cmake_parse_arguments(arg "" "TABLE;HANDLERS;DESCRIPTION" "" ${ARGN})
    add_library(${name} SHARED
        ${PROJECT_SOURCE_DIR}/plugin/exports.cpp
        ${PROJECT_SOURCE_DIR}/plugin/dll_main.cpp
        ${PROJECT_SOURCE_DIR}/${arg_TABLE}
        ${PROJECT_SOURCE_DIR}/plugin/${name}.def)
    set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
        CXX_LINKER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/link-with-win32-threads)
    target_link_libraries(${name} PRIVATE pixaloom_plugin ${arg_HANDLERS})
    pixaloom_version_info(${name} "${arg_DESCRIPTION}")
endfunction()
