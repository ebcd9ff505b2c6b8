# Code that runs inside a host's process, next to other plug-ins: every
# library the modules are made of, and the modules' own files.
# Included by the project and by the fuzz build (fuzz/).
include_guard(GLOBAL)

# pixaloom_module_code(TARGET...)
# No exceptions: a failed allocation is a result, never a throw, and a
# try or throw fails to compile. On Windows also no unwind tables (nothing
# in a module unwinds, so no runtime DLL a host has loaded can be handed the
# module's frames), a stack protector whose guard the module seeds itself
# (platform/stack_guard.cpp) and the C runtime's checked forms of the string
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
    # The guard for programs that link the libraries above, seeded as the
    # program starts: its archive member is taken where protected code
    # reads the guard and nothing defines it already, as the modules do
    # (cmake/plugin_module.cmake). Not libssp's, which seeds through the
    # crypto API and makes every program import ADVAPI32.
    add_library(pixaloom_program_stack_guard STATIC ${CMAKE_CURRENT_LIST_DIR}/../platform/stack_guard.cpp)
    pixaloom_include_folder(pixaloom_program_stack_guard PRIVATE platform)
    target_compile_definitions(pixaloom_program_stack_guard PRIVATE
                               PIXALOOM_SEED_AS_THE_PROGRAM_STARTS)
endif()
