# Code that runs inside a host's process, next to other plug-ins: every
# library the modules are made of, and the modules' own files.
# Included by the project and by the fuzz build (fuzz/).
include_guard(GLOBAL)

# pixaloom_module_code(TARGET...)
# No exceptions: a failed allocation is a result, never a throw, and a
# try or throw fails to compile. On Windows also no unwind tables (nothing
# in a module unwinds, so no runtime DLL a host has loaded can be handed the
# module's frames), a stack protector whose guard the module seeds itself
# (plugin/module_entry.cpp) and the C runtime's checked forms of the string
# and memory functions. Only the target's own files: tests and tools that
# link these libraries keep their exceptions.
function(pixaloom_module_code)
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE -fno-exceptions)
        if(WIN32)
            target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables
                                   -fno-unwind-tables -fstack-protector-strong)
            target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
        endif()
    endforeach()
endfunction()

if(WIN32)
    # Programs that link the libraries above take the compiler runtime's
    # guard (libssp), seeded as the program starts; the modules link their
    # own instead (cmake/plugin_module.cmake).
    string(APPEND CMAKE_EXE_LINKER_FLAGS " -fstack-protector-strong")
endif()
